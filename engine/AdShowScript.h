#pragma once
#include <vector>

namespace engine {

// How a stand-in ad network answers one show: each answer comes on its frame after the show (1 = the next
// frame), answers of one frame in the order listed, in any order the script likes. No answers: the network
// stays silent.
struct AdShowScript {
    enum class Answer { Opened, Rewarded, Closed, Failed };
    struct Step {
        Answer answer = Answer::Opened;
        int frame = 1;
    };
    std::vector<Step> steps;

    // Opened, then the reward, then the close.
    static AdShowScript Watched() { return {{{Answer::Opened, 1}, {Answer::Rewarded, 3}, {Answer::Closed, 4}}}; }
    // Opened, then closed before any reward.
    static AdShowScript ClosedEarly() { return {{{Answer::Opened, 1}, {Answer::Closed, 3}}}; }
    static AdShowScript FailsToShow() { return {{{Answer::Failed, 1}}}; }
    static AdShowScript Silent() { return {}; }
};

}  // namespace engine
