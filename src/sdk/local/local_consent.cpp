// Stand-ins for the consent platform. The profile says whether the player's region needs a form (consent.required),
// what they answer (consent.answer: accept, refuse, or ask for a form on the screen), and which privacy strings are on
// the device (privacy.<key>). A scripted answer puts nothing on the screen: consent.show scripts the whole showing. A
// form for the player comes up as consent.onScreen scripts it.
#include <memory>
#include <utility>

#include "engine/scene/scene.h"
#include "engine/text/format.h"
#include "engine/text/numbers.h"
#include "sdk/consent.h"
#include "sdk/journal.h"
#include "sdk/local/answers.h"
#include "sdk/local/memory.h"
#include "sdk/local/plain_widgets.h"
#include "sdk/profile.h"

namespace mall::sdk {
namespace {

using namespace plain;

// A card over the whole game, which stays until one of its two buttons is pressed.
void OpenForm(std::function<void(bool accepted)> onAnswer) {
    Scene::PersistentRoot().AddChild("ConsentForm", [onAnswer](Node& form) {
        form.Add<Canvas>().sortingOrder = kAboveEverything;
        // The backdrop fills the screen and takes raycasts, so a press beside the card ends here
        // and does not reach the game.
        AddShape(form, "Backdrop", Placement::Fill(), {}, kBackdrop).raycastTarget = true;
        Node& card = AddShape(form, "Card", Placement::Centered({440, 460}), sprites::RoundedSquare, kPaper).node();
        AddLabel(card, Placement::Centered({390, 60}, {0, 160}), "Your privacy", 44, kInk);
        AddLabel(card, Placement::Centered({380, 140}, {0, 45}),
                 "This is a placeholder consent form. May the game use your data for ads?", 24, kInk.Lighter(0.3f));

        // The buttons are 64 high with centres at -85 and -165, which leaves 16 between them. The
        // lower one ends at -197, inside the card's edge at -230.
        for (const bool accepts : {true, false}) {
            Image& button =
                AddShape(card, accepts ? "AcceptConsent" : "RefuseConsent",
                         Placement::Centered({360, 64}, {0, accepts ? -85 : -165}), sprites::RoundedSquare, kInk);
            AddLabel(button.node(), Placement::Fill(), accepts ? "Accept" : "Refuse", 28, kWhite);
            // The handler holds copies, as it runs long after this builder has returned. The form
            // is destroyed before the answer is passed on, so whatever the answer sets off does
            // not start with the form still in use.
            MakePressable(button).onClick.Add(form, [form = Ref(form), onAnswer, accepts] {
                Destroy(form);
                onAnswer(accepts);
            });
        }
    });
}

class LocalConsent final : public IConsent {
public:
    // The status is settled before done is called. A region that needs no form gives NotRequired
    // even if an answer is remembered; otherwise any remembered answer, a refusal included, gives
    // Obtained. A scripted failure leaves the old status in place.
    void Update(bool underAgeOfConsent, Done done) override {
        Record(kName, "update");
        Respond("consent.update", std::move(done), [] {
            if (!CurrentProfile().Flag("consent.required")) return SetStatus(ConsentStatus::NotRequired);
            SetStatus(Recall(kAnswerKey) ? ConsentStatus::Obtained : ConsentStatus::Required);
        });
    }

    // Obtained counts as well, so a player who has already answered can be shown the form again.
    bool IsFormAvailable() const override {
        return Status() == ConsentStatus::Required || Status() == ConsentStatus::Obtained;
    }

    void LoadForm(Done done) override {
        Respond("consent.load", std::move(done), [] {});
    }

    // Any answer but ask is taken as the player's and stored as it stands, with accept when the
    // profile is silent. On that path onScreen is never called, so a caller may get done without
    // it.
    void ShowForm(OnScreen onScreen, Done done) override {
        Record(kName, "form");
        const std::string answer = CurrentProfile().Text(kAnswerKey, kAccept);
        if (answer != kAsk) return Respond("consent.show", std::move(done), [answer] { Obtain(answer); });
        // The shared flag starts false and is common to all answers of this call, so a duplicate
        // finds the form already opened.
        Answer("consent.onScreen", [onScreen, done, opened = std::make_shared<bool>()](const Failure& failure) {
            if (failure) return done(ConsentError{kErrorCode, *failure});
            // The exchange returns the old value: false for the first answer, which opens the
            // form, and true for a second, which skips to onScreen and calls it again. Without
            // this, two forms would lie on top of each other, each with its own done.
            if (!std::exchange(*opened, true)) {
                OpenForm([done](bool accepted) {
                    // The answer is stored before done, so a caller that asks CanRequestAds from
                    // inside done gets the new result.
                    Obtain(accepted ? kAccept : kRefuse);
                    done(std::nullopt);
                });
            }
            if (onScreen) onScreen();
        });
    }

    // Read from the device on each call, so there is no copy in memory to keep in step. A missing
    // or unreadable value is Unknown.
    ConsentStatus Status() const override {
        return ParseEnum<ConsentStatus>(Recall(kStatusKey).value_or("")).value_or(ConsentStatus::Unknown);
    }

    // Obtained says only that the player answered, not what. After a refusal the status is
    // Obtained and this is false. Unknown and Required also give false, so no ads are requested
    // before Update has settled the matter.
    bool CanRequestAds() const override {
        if (Status() == ConsentStatus::Obtained) return Recall(kAnswerKey) == kAccept;
        return Status() == ConsentStatus::NotRequired;
    }

    std::optional<bool> AdditionalConsent(int providerId) const override {
        // get_if gives null both for a missing entry and for one that is no bool. The empty
        // optional therefore means that nothing is said about the provider, which is not the same
        // as a refusal.
        const bool* answer = std::get_if<bool>(CurrentProfile().Find(Format("consent.providers.{0}", providerId)));
        return answer ? std::optional(*answer) : std::nullopt;
    }

private:
    static constexpr auto kName = "consent";
    static constexpr auto kStatusKey = "consent.status";
    // Names two things: in the profile the scripted answer, which may be ask, and on the device
    // the answer that was given.
    static constexpr auto kAnswerKey = "consent.answer";
    static constexpr auto kAccept = "accept";
    static constexpr auto kRefuse = "refuse";
    static constexpr auto kAsk = "ask";
    static constexpr int kErrorCode = 1;

    static void SetStatus(ConsentStatus status) { Remember(kStatusKey, EnumName(status)); }

    static void Obtain(const std::string& answer) {
        Record(kName, "answer", answer);
        Remember(kAnswerKey, answer);
        SetStatus(ConsentStatus::Obtained);
    }

    // Runs onSuccess before done, so done sees its effects. On failure onSuccess is skipped and
    // nothing is stored. A duplicate answer runs both again.
    static void Respond(std::string_view call, Done done, std::function<void()> onSuccess) {
        Answer(call, [done, onSuccess](const Failure& failure) {
            if (failure) return done(ConsentError{kErrorCode, *failure});
            onSuccess();
            done(std::nullopt);
        });
    }
};

class LocalPrivacyStore final : public IPrivacyStore {
public:
    // True for a value of any type, so a key that holds a number is contained although GetString
    // returns nothing for it.
    bool Contains(std::string_view key) const override { return CurrentProfile().Find(ProfileKey(key)) != nullptr; }

    std::optional<std::string> GetString(std::string_view key) const override {
        const auto* text = std::get_if<std::string>(CurrentProfile().Find(ProfileKey(key)));
        return text ? std::optional(*text) : std::nullopt;
    }

    int GetInt(std::string_view key, int fallback) const override {
        return SaturateToInt(CurrentProfile().Number(ProfileKey(key), fallback));
    }

private:
    static std::string ProfileKey(std::string_view key) { return Format("privacy.{0}", key); }
};

}  // namespace

std::unique_ptr<IConsent> IConsent::CreateLocal() { return std::make_unique<LocalConsent>(); }
std::unique_ptr<IPrivacyStore> IPrivacyStore::CreateLocal() { return std::make_unique<LocalPrivacyStore>(); }

}  // namespace mall::sdk
