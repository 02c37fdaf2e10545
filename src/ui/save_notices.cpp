/*
 * Moves notices from Prefs into a queue that belongs to the run, and shows them one at a time, the
 * oldest first. The routine waits out the time of one toast before it takes up the next.
 */
#include "ui/save_notices.h"

#include <deque>

#include "engine/per_run.h"
#include "engine/storage/prefs.h"
#include "ui/notice_toast.h"

namespace mall {
namespace {

// Those not told yet. They outlast a map that is left before its turn came.
PerRun<std::deque<SaveNotice>> untold;

// Returns how many seconds the caller waits before the next notice.
float Tell(const SaveNotice& notice) {
    const std::array<FormatArg, 1> detail{notice.detail};
    switch (notice.kind) {
        case SaveNotice::Kind::SetAside:
            return NoticeToast::Show("save_set_aside",
                                     "Your saved game could not be read. It was kept aside as {0} and a new game has "
                                     "begun.",
                                     detail);
        case SaveNotice::Kind::CannotWrite:
            return NoticeToast::Show("save_cannot_write",
                                     "Your progress cannot be saved just now ({0}). The game will keep trying.",
                                     detail);
        case SaveNotice::Kind::Rewritten:
            // An empty detail means that there is no name to put in {0}, so the wording without it
            // is used.
            if (!notice.detail.empty()) {
                return NoticeToast::Show("save_rewritten_kept_aside",
                                         "Your saved game was replaced or changed by another program while you "
                                         "played. All of your progress has been saved there again, and what was in "
                                         "its place was kept aside as {0}.",
                                         detail);
            }
            return NoticeToast::Show("save_rewritten",
                                     "Your saved game was moved, deleted or replaced while you played. All of your "
                                     "progress has been saved there again.",
                                     detail);
    }
    return 0;
}

}  // namespace

Routine SaveNotices::TellInTurn() {
    co_await WaitRealSeconds(kDelaySeconds);
    for (;;) {
        // Collected again on each round, so a notice that comes up during a toast joins at the
        // back.
        for (SaveNotice& notice : Prefs::TakeNotices()) untold->push_back(std::move(notice));
        if (untold->empty()) {
            // Gives up the frame while there is nothing to tell; without this the loop would never
            // let go.
            co_await NextFrame();
            continue;
        }
        const float seconds = Tell(untold->front());
        // Dropped before the wait: if the map is left during the toast, this notice is not told
        // again, and those behind it stay queued.
        untold->pop_front();
        co_await WaitRealSeconds(seconds);
    }
}

}  // namespace mall
