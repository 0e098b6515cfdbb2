// The way for tests into the record window: the news of its reviewer told as the worker tells
// it, for a review whose moves and losses the test chooses.
#pragma once

#include "window/recordform.h"

struct TRekodFormProbe {
    explicit TRekodFormProbe(TRekodForm& f) : form(f) {}

    // Move `move` of the review under way reviewed as `review`, `done` moves in all after
    // `elapsedMs`, as the reviewer's worker reports it through the event loop.
    void moveReviewed(int move, const otak::MoveReview& review, int done, std::int32_t elapsedMs) {
        session::ReviewProgress progress;
        progress.move = move;
        progress.done = done;
        progress.total = form.reviewRecord_.moveCount;
        progress.elapsedMs = elapsedMs;
        form.MoveReviewed(form.reviewJob_, review, progress);
    }

    TRekodForm& form;
};
