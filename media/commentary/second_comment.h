// The last stage of a shot's commentary: the second comment (where the ball went, or what
// the next shot looks like), the exchange between the two commentators when the player
// lets both speak, and the golfer's reaction and holed celebration.
#pragma once

struct ShotCommentaryRecord;

enum LandingCommentMode {
    LANDING_BY_OBJECT = 0,  // an object hit in flight may give the remark
    LANDING_BY_PLACE = 1,   // only the landing point and the lie
};

// Chooses the mode (an object hit, water, green, sand lie 6, else a coin) and the comment;
// the reaction is left to ChooseGolferReaction.
void ChooseSecondComment(ShotCommentaryRecord& record, int length, int before, int after);

// The remark on where the ball went: water, an object hit or at the landing point, the
// new lie. Leaves the second comment unset when no rule gives one.
void ChooseLandingComment(ShotCommentaryRecord& record, LandingCommentMode mode, int length, int before);

// The position rating for the next shot and, unless a comment is set already, the remark
// on it; some remarks clear the first comment's later phrases.
void ChooseProspectComment(ShotCommentaryRecord& record, int length, int before, int after);

// With the commentator option 2 (either), turns both comments into an exchange between
// the two commentators.
void ChooseCommentDialogue(ShotCommentaryRecord& record);

// The reserved field, the holed celebration and the reaction of ChooseSwingGroup's group.
void ChooseGolferReaction(ShotCommentaryRecord& record, int length);
// The reaction animation of a group by the record's rating (the group 6 and 10 become 4).
void ChooseReactionAnimation(ShotCommentaryRecord& record, int group, int length);

// For tests: every list's history as at program start.
void ResetSecondCommentHistories();
