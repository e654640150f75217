// Shared set-up of the competition tests: the built-in roster from a known seed, eight
// courses of known pars in the course list, the real rules and competition steps, and
// a small driver that plays rounds and events as the session does, with the human
// pair's strokes scripted per golfer and hole.
#pragma once

#include "tests/session/rules_fixture.h"

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

// Par of hole h (0-based) of every test course: 72 in all.
extern const int TEST_PARS[18];

// Strokes the golfer takes on hole h (0-based).
using StrokesFor = std::function<int(int golfer, int hole)>;

class CompetitionTest : public RulesTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The next draws of Random.
    void Script(std::initializer_list<int> values);

    // A tour event or championship stage as the front end starts one: created golfers
    // 84.. as the human players.
    void StartTour(int event, int humans, int pairing = 1);
    void StartChampionship(int stage, int humans);

    // Plays the session's rounds (set-up, holes, the round's end) until the session is
    // over; returns the number of rounds played.
    int PlayEvent(const StrokesFor& strokes, int maxHoles = 2000);

    // The names of the panels run since the last reset, in order (with their argument
    // for the boards).
    std::vector<std::string> Panels() const;

    // The golfers of the first field entries.
    std::vector<int> FieldGolfers(int entries) const;

    int holesPlayed_ = 0;           // holes the human pairs played in PlayEvent
    std::vector<int> playedPairs_;  // the playing pair of each played hole
};
