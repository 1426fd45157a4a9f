#pragma once

#include <initializer_list>

namespace engine {
class Node;
}

// Rubbing a tool over a zone until a colour has come in (the make-up's tools, the cake's
// frosting knife), on the frame's touch hooks. The progress is a counter stepped once per
// move on target while it is below the threshold; the next move on target at the threshold
// completes. It depends only on the number of moves on target, not on time or distance, and a
// release keeps it.

inline constexpr int kRubThreshold = 210;

// What one move of the held tool did.
enum class Rub {
    // The tool is not held.
    Idle,
    // Off every zone: the tool only moved.
    OffTarget,
    // On target below the threshold: the progress went up by one.
    Stepped,
    // On target at the threshold: the colour is complete and the tool is no longer held.
    Completed,
};

struct RubMove {
    Rub what = Rub::Idle;
    // The first move on target since the pick-up (the rubbing sound starts).
    bool firstContact = false;
};

class RubTool {
  public:
    explicit RubTool(int threshold = kRubThreshold) : threshold_(threshold) {}

    // A fresh colour: the progress restarts at `from`, the tool is put away.
    void restart(int from = 0);
    void pickUp();
    // Puts the tool down; the progress stays.
    void release();
    // One move of the finger with the tool at its new place: on target when its box meets
    // one of `zones`.
    RubMove rub(const engine::Node& tool, std::initializer_list<const engine::Node*> zones);

    bool held() const { return held_; }
    // True from the first move on target after a pick-up until the release or completion
    // (the rubbing sound runs meanwhile).
    bool touching() const { return touching_; }
    int progress() const { return progress_; }
    int threshold() const { return threshold_; }

  private:
    int threshold_;
    int progress_ = 0;
    bool held_ = false;
    bool touching_ = false;
};
