// Holds the SDK's start back until the player has been asked everything that must be asked first.
#pragma once

#include <string_view>

namespace mall::kit {

class MeticaStartGate {
public:
    explicit MeticaStartGate(bool needsAtt) : needsAtt_(needsAtt) {}

    bool ConsentDone() const { return consentDone_; }
    bool AttDone() const { return attDone_; }
    bool IsOpen() const { return isOpen_; }

    // Each is true only for the call that opens the gate, whose caller then starts the SDK.
    bool MarkConsentDone() {
        consentDone_ = true;
        return TryOpen();
    }
    bool MarkAttDone() {
        attDone_ = true;
        return TryOpen();
    }
    bool TryOpen() {
        if (isOpen_ || !consentDone_ || AwaitsAtt()) return false;
        return isOpen_ = true;
    }

    // What is still missing, for a log line.
    std::string_view Waiting() const {
        if (isOpen_) return "";
        if (consentDone_) return "ATT";
        return AwaitsAtt() ? "the consent flow and ATT" : "the consent flow";
    }

private:
    bool AwaitsAtt() const { return needsAtt_ && !attDone_; }

    bool needsAtt_;
    bool consentDone_ = false;
    bool attDone_ = false;
    bool isOpen_ = false;
};

}  // namespace mall::kit
