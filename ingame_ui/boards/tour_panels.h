// The panels of the tour season and of an event's start: the event with its purse,
// field and course; the professional rankings; the amateurs awarded professional
// status; the season's number one and the golfers whose professional status ends.
#pragma once

#include "ingame_ui/boards/column_board.h"
#include "ingame_ui/kit/panel.h"

struct Course;

// The event panel's third line: the purse, the field and the word for players in the
// tour; the field and the word alone in a championship.
void TourEventFieldLine(char* buffer, int size);

class TourEventPanel : public Panel {
public:
    void Open() override;
    void Draw() override;

    const char* tourCaption = "";
    const char* eventName = "";
    const char* courseName = "";
    const Course* course = nullptr;  // the course list's record, or null
};

class RankingsPanel : public ColumnBoardPanel {
public:
    // The board's columns: rank, name, winnings.
    void Open() override;
    void Draw() override;
};

class TourUpdatePanel : public ColumnBoardPanel {
public:
    // The board's column: the names.
    void Open() override;
    void Draw() override;
    // One column of names that does not scroll: the plain panel's keys.
    int Update(const InputState* input) override { return Panel::Update(input); }
};

class TourCompletedPanel : public ColumnBoardPanel {
public:
    // The board's column: the six golfers ranked just below the professional places.
    void Open() override;
    void Draw() override;
    int Update(const InputState* input) override;

    const char* title = "";
    const char* leaderName = "";
    const char* cancelledCaption = "";
    const char* numberOneCaption = "";
};
