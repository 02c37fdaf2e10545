// SDL turns SIGINT and SIGTERM into its quit event, which the game takes as the player's quit. SIGHUP, which a closed
// terminal sends to the game it started, is taken the same way: it is passed on as SIGTERM.
#pragma once

namespace mall {

// For as long as the window is open. Leaves SIGHUP alone where the program was started to take it otherwise, as
// `nohup` starts it to ignore it.
class HangUpAsTerminate {
public:
    HangUpAsTerminate();
    HangUpAsTerminate(const HangUpAsTerminate&) = delete;
    HangUpAsTerminate& operator=(const HangUpAsTerminate&) = delete;
    ~HangUpAsTerminate();

private:
    bool installed_ = false;
};

}  // namespace mall
