/*
 * Builds the two English string tables of the sample install and writes each as a binary file. A
 * text is known by its section and its index there, written 14.3 in these comments, so the order
 * and the size of a section matter as much as its words. The two table functions fill their
 * sections through Set, in places patch single entries afterwards, and keep the finished table for
 * the life of the program. WriteLanguageFiles turns each table into bytes with
 * BuildStringTableFile and saves it.
 */
#include "tools/sampledata/language_files.h"

#include "scene/golfers/look_colours.h"
#include "tools/sampledata/byte_fields.h"
#include "tools/sampledata/image_files.h"

namespace {

// The given texts, then "<filler> N" up to size entries.
std::vector<std::string> Section(std::vector<std::string> texts, size_t size, const std::string& filler)
{
    // Fillers count from 1 while indexes count from 0, so a filler's number is its index plus one:
    // two given texts, size 4 and "Note" add "Note 3" at index 2 and "Note 4" at index 3. An empty
    // text that was given counts as present and gets no filler.
    for (size_t i = texts.size(); i < size; i++)
        texts.push_back(filler + " " + std::to_string(i + 1));
    // This changes only a list longer than size, whose surplus is cut from the end without notice.
    // Either way the section ends with exactly size entries.
    texts.resize(size);
    return texts;
}

// Replaces the whole section, so an assignment to a single entry has to come after the Set of its
// section or it is lost. A section number past the end grows the table, with empty sections in
// between.
void Set(TextSections& s, size_t section, std::vector<std::string> texts, size_t size, const std::string& filler)
{
    if (s.size() <= section)
        s.resize(section + 1);
    s[section] = Section(std::move(texts), size, filler);
}

// By club id: the driver, woods 2 to 6, irons 1 to 9, the wedges and the putter. Both
// language files name the clubs from it.
const std::vector<std::string> CLUBS = {
    "Driver", "2 Wood", "3 Wood", "4 Wood", "5 Wood", "6 Wood", "1 Iron", "2 Iron", "3 Iron", "4 Iron",
    "5 Iron", "6 Iron", "7 Iron", "8 Iron", "9 Iron", "Sand Wedge", "Pitching Wedge", "Lob Wedge", "Putter",
};
// Parallel to CLUBS, index by index: 6 is "1 Iron" and "1I", 15 is "Sand Wedge" and "SW". A club
// added, removed or moved in one list needs the same change in the other.
const std::vector<std::string> CLUB_SHORT_NAMES = {
    "Dr", "2W", "3W", "4W", "5W", "6W", "1I", "2I", "3I", "4I", "5I", "6I", "7I", "8I", "9I", "SW", "PW", "LW", "Pt",
};

// The golfer screen's colour texts: each selector's values name the colour the library
// draws for the look that selector shows.
struct GolferLookTexts {
    int first;  // the section 14 text of value 0
    // Values run from 0 to count - 1 and take consecutive texts, so value v is text first + v.
    int count;
    int part;   // the look whose colour is named
};
// The ranges must fit between the fixed texts of section 14 in the front-end table. Skin tones
// have the six entries 11 to 16, because 17 is "Choose the family". The cloth ranges start 8
// apart, at 26, 34 and 42, and the section is 50 entries long when they are filled in. A larger
// count would overwrite the texts that follow or, for the cap, write past the end of the vector.
const GolferLookTexts GOLFER_LOOK_TEXTS[] = {
    {11, SKIN_TONE_COUNT, LOOK_ARMS},
    {26, CLOTH_COLOUR_COUNT, LOOK_SLEEVES},
    {34, CLOTH_COLOUR_COUNT, LOOK_TROUSERS},
    {42, CLOTH_COLOUR_COUNT, LOOK_CAP},
};

}  // namespace

// Hands out the list itself, not a copy. It is built during static initialisation, so call this
// once main is running and not from another source file's static initialiser.
const std::vector<std::string>& ClubNames()
{
    return CLUBS;
}

// The file holds an 8-byte header, 8 bytes per section, 4 bytes per string, then the texts, each
// ended by a zero byte. For {{"Yes", "No"}, {"OK"}} there are 3 strings and 4 + 3 + 3 = 10 text
// bytes, so the offsets start at 8 + 16 = 24, the texts at 24 + 12 = 36, and the file is 46 bytes
// long. The string offsets are 0, 4 and 7, counted from the start of the texts and not from the
// start of the file.
std::vector<uint8_t> BuildStringTableFile(const TextSections& sections)
{
    size_t strings = 0, data = 0;
    for (const auto& section : sections) {
        strings += section.size();
        // The extra byte is the terminating zero, so even an empty text takes one byte and has an
        // offset of its own.
        for (const std::string& text : section)
            data += text.size() + 1;
    }
    const size_t offsetsAt = 8 + (8 * sections.size());
    const size_t dataAt = offsetsAt + (4 * strings);
    // The full size is known before anything is written, and the zero fill is part of the format:
    // it supplies the terminators, bytes 4 to 7 of the header and the second half of each section
    // record, none of which is written below.
    std::vector<uint8_t> b(dataAt + data, 0);
    Put32(b, 0, static_cast<uint32_t>(sections.size()));
    size_t offset = 0, slot = 0;
    for (size_t s = 0; s < sections.size(); s++) {
        Put32(b, 8 + (8 * s), static_cast<uint32_t>(sections[s].size()));
        for (const std::string& text : sections[s]) {
            // slot runs on through all the sections and does not restart. The string's place in
            // the offset list is therefore the sum of the earlier sections' counts plus its own
            // index: with counts 5 and 19 before it, 2.0 has slot 24.
            Put32(b, offsetsAt + (4 * slot++), static_cast<uint32_t>(offset));
            std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(dataAt + offset));
            // Must advance by the same length plus one as the counting loop above, or the last
            // texts would run past the end of the buffer.
            offset += text.size() + 1;
        }
    }
    return b;
}

// The table is built on the first call and shared by later ones, so callers get a reference to
// constant data. Inside the builder s is still open to change, which is what allows the patches
// after each Set.
const TextSections& InGameEnglishTexts()
{
    static const TextSections texts = [] {
        // Sections 0 to 40. With all of them present from the start, s[n] is valid in any order
        // below, also for the sections that Set never touches.
        TextSections s(41);
        Set(s, 0, {"Normal", "Chip", "Pitch", "Punch", "Putt"}, 5, "Shot");
        Set(s, 1, CLUBS, 19, "Club");
        Set(s, 2, {"Follow Ball", "Behind Golfer", "Landing Spot", "Overhead", "Side On", "Tower", "Green Side",
                   "Chase", "Tee Camera", "Fairway Camera", "Sky Camera", "Television"},
            12, "Flight Camera");
        Set(s, 3, {"Behind Ball", "Behind Golfer", "Face On", "Overhead", "Left Side", "Right Side", "Low",
                   "High", "Pin View", "Landing View", "Tee View", "Green View", "Reverse", "Far", "Near"},
            15, "Camera");
        Set(s, 4, {"Replay", "Follow Ball", "Behind Golfer", "Landing Spot", "Overhead", "Side On", "Tower",
                   "Green Side", "Chase", "Tee Camera", "Fairway Camera", "Sky Camera", "Television", "Slow Motion",
                   "Ball Trail", "Golfer View"},
            16, "Replay View");
        // The flight cameras by view script, the camera positions and the replay views in list order.
        s[2][0] = "Behind Golfer";
        // These assignments cover all twelve entries, so they decide the texts of section 2, while
        // the Set above fixes its length.
        s[2][1] = "Golfer's Eye";
        s[2][2] = "Aerial Pan";
        s[2][3] = "Pan";
        s[2][4] = "Track";
        s[2][5] = "Reverse";
        s[2][6] = "Into Camera Pan";
        s[2][7] = "Into Camera Track";
        s[2][8] = "Into Camera Reverse";
        s[2][9] = "Static Reverse";
        s[2][10] = "Player Position";
        s[2][11] = "Automatic";
        // Entries 0 to 13 are assigned here; 14 keeps "Near" from the Set above.
        s[3][0] = "Behind Golfer";
        s[3][1] = "Golfer's Eye";
        s[3][2] = "Aerial Pan";
        s[3][3] = "Fairway";
        s[3][4] = "Green";
        s[3][5] = "Green Left";
        s[3][6] = "Green Right";
        s[3][7] = "Green High";
        s[3][8] = "Green High Left";
        s[3][9] = "Green High Right";
        s[3][10] = "Green Aerial";
        s[3][11] = "Behind Pin";
        s[3][12] = "End of Arc";
        s[3][13] = "Free";
        // Entries 0 to 14 are assigned here; 15 keeps "Golfer View" from the Set above.
        s[4][0] = "Track";
        s[4][1] = "Reverse";
        s[4][2] = "Pan";
        s[4][3] = "Aerial Pan";
        s[4][4] = "Into Camera Track";
        s[4][5] = "Into Camera Reverse";
        s[4][6] = "Into Camera Pan";
        s[4][7] = "Split Track";
        s[4][8] = "Split Reverse";
        s[4][9] = "Split Pan";
        s[4][10] = "Multi Track";
        s[4][11] = "Multi Reverse";
        s[4][12] = "Multi Pan";
        s[4][13] = "Behind Golfer";
        s[4][14] = "Static Reverse";
        // With no texts given, the whole section is filler, "Note 1" to "Note 8".
        Set(s, 5, {}, 8, "Note");
        // The invitational, then tour events 0 to 3.
        Set(s, 6, {"Harbour Invitational", "Spring Open", "Lakeside Classic", "Match Play Trophy", "Grand Masters"}, 5,
            "Competition");
        // The eight empty texts hold places 0 to 7, so that "Sitting Up" is 8.8 and "Plugged" is
        // 8.9. Since they are given texts, they stay empty and get no filler.
        Set(s, 8, {"", "", "", "", "", "", "", "", "Sitting Up", "Plugged"}, 10, "Lie State");
        // The game types by number, the two events last.
        Set(s, 9, {"Practice", "Stroke Play", "Match Play", "Skins", "Fourball", "Foursomes", "Championship", "Tour"},
            8, "Game Type");
        // By lie + 1: entry 0 a tee spot, then the ground types 0 to 15.
        Set(s, 10, {"Tee", "Light Rough", "Rough", "Deep Rough", "Water", "Green", "Fairway", "Fairway Bunker",
                    "Greenside Bunker", "Bunker", "Deep Bunker", "Hard Fairway", "Path", "Hard Ground",
                    "Bare Ground", "Baked Fairway", "Hard Ground"},
            17, "Lie");
        // The length of 55 is set here, and the loop below then assigns the first 33 entries. The
        // rest, 11.33 to 11.54, stay as "Option 34" to "Option 55".
        Set(s, 11, {"Mulligans", "Gimmes", "Aiming Aid", "Grid", "Hole Map", "Wind", "Caddie Advice", "Ball Trail",
                    "Shot Arc", "Camera Flight", "Commentary", "Continue", "Crowd", "Sound Effects", "Music",
                    "Detail", "Textures", "Shadows", "Sky", "Trees", "Fog", "Rain", "Golfer Detail",
                    "Swing Animation"},
            55, "Option");
        // The in-game options and rendering switches, in the order of their menus.
        const char* const options[] = {
            "Mulligans", "Gimmes", "Show Computer Shots", "Commentary", "Sound Effects", "Wind Meter",
            "Shot Arc", "Pro Arc", "Wind Arc", "Hole Map", "Caddie", "Fairway Grid", "Green Grid",
            "Grid Contours", "Swing Animation", "Look Ahead", "Ground Shading", "Windy Trees", "Fogging",
            "Tree Shadows", "Translucent Water", "Horizon Ripple", "Tree Reflections", "Tree Ripple",
            "Golfer Shading", "Golfer Shadow", "Rain", "Translucent Trees", "Ground Filtering",
            "Tree Filtering", "Golfer Filtering", "Golfer Filtering 2", "Optimise Display"};
        // The bound follows the array, so a new option needs no change here. The position in the
        // array is the text number, though: an option put in the middle renumbers those after it.
        // The array may not outgrow the 55 entries, as the index is not checked.
        for (size_t i = 0; i < sizeof options / sizeof options[0]; i++)
            s[11][i] = options[i];
        Set(s, 12, {"Clear skies all day.", "Sunny with a light breeze.", "Cloudy spells.", "Overcast and calm.",
                    "Light showers expected.", "Rain for most of the day.", "Strong winds.", "Gusty afternoon.",
                    "Morning mist, clearing later.", "Fog on the course.", "Thunder possible later.",
                    "Fine and warm."},
            12, "Forecast");
        // The numbers in this list are what counts, since ten of its 31 entries are reassigned
        // below. "Par", "Hole" and "Distance" appear more than once as separate entries, so
        // changing one leaves its twin as it was.
        Set(s, 14, {"Par", "Hole", "Length", "Distance", "Strokes", "Score", "Yards", "Par", "Hole", "Distance",
                    "Sudden Death", "Shot", "Power", "Round", "Total", "Player", "Out", "In", "Putts", "Result",
                    "Carry", "Roll", "Best", "Last", "Hole Information", "Strokes", "Height", "Stroke", "Points", "Money",
                    "Practice Distance"},
            31, "Label");
        // The titles of the camera lists, the screens' words and the match results.
        s[14][1] = "Camera Position";
        s[14][2] = "Flight Camera";
        s[14][14] = "Continue";
        // 14.16 and 14.17 are the same phrase for one winner and for several. Neither has a
        // placeholder for a name.
        s[14][16] = "wins the hole";
        s[14][17] = "win the hole";
        s[14][18] = "Hole Halved";
        s[14][20] = "Choose a Replay View";
        s[14][4] = "Club";
        s[14][5] = "Shot Type";
        s[14][23] = "Score Card";
        Set(s, 15, {"Holed", "Out of Bounds", "In the Water", "Good Shot", "Next Player"}, 5, "Result");
        // Entries 1 to 3 are assigned here; "Holed" at 15.0 and "Next Player" at 15.4 remain from
        // the Set.
        s[15][1] = "Replay";
        s[15][2] = "Gimmie";
        s[15][3] = "Mulligan";
        Set(s, 16, {"Albatross", "Eagle", "Birdie", "Par", "Bogey", "Double Bogey", "Triple Bogey", "Hole in One"},
            8, "Hole Result");
        // The score names by the result screen's table.
        s[16][0] = "Hole in One";
        s[16][1] = "Birdie";
        s[16][2] = "Eagle";
        s[16][3] = "Albatross";
        // The order is the table's and not that of the scores: double and triple bogey stand
        // before the single bogey, and par comes last. Sorting these lines' indexes by score would
        // give results the wrong names.
        s[16][4] = "Double Bogey";
        s[16][5] = "Triple Bogey";
        s[16][6] = "Bogey";
        s[16][7] = "Par";
        Set(s, 17, {}, 400, "Text");
        Set(s, 18, {"Amateur Championship", "Amateur Masters"}, 2, "Competition");
        Set(s, 19, {"yards", "feet", "inches"}, 3, "Unit");
        Set(s, 20, {"Leaderboard", "Hole", "Holes", "Score", "Round", "Even", "Semi Final", "Final",
                    "Par", "Match Board", "Up", "Level", "Today", "Round", "Quarter Finals", "Semi Finals", "Finals",
                    "Back Nine", "Last 32", "Last 16", "Holes"},
            21, "Board");
        // These two make 20.7 and 20.8 the halves of the course, in place of "Final" and "Par".
        // 20.17 is a "Back Nine" of its own.
        s[20][7] = "Front Nine";
        s[20][8] = "Back Nine";
        s[20][20] = "Yards";
        // As with the options, this gives the section its length. The loop below assigns 22.0 to
        // 22.35, and 22.36 to 22.54 stay "Weather 37" to "Weather 55".
        Set(s, 22, {"Sunny morning", "Sunny afternoon", "Sunny evening", "Cloudy morning", "Cloudy afternoon",
                    "Cloudy evening", "Wet morning", "Wet afternoon", "Wet evening", "Windy morning",
                    "Windy afternoon", "Windy evening", "Wood", "Iron", "Wedge", "Putter"},
            55, "Weather");
        // A forecast per weather pattern, each in the morning, afternoon and evening.
        static const char* const PATTERNS[] = {"Clear and sunny", "Sunny with a breeze", "Cloudy spells",
                                               "Overcast and calm", "Light showers", "Steady rain",
                                               "Strong winds", "Gusty", "Misty", "Fog on the course",
                                               "Thunder about", "Fine and warm"};
        static const char* const PERIODS[] = {"this morning", "this afternoon", "this evening"};
        // Three texts in a row belong to one pattern. Pattern 4 in period 1 is entry 3 * 4 + 1 =
        // 13, "Light showers this afternoon", and the last is 3 * 11 + 2 = 35. Both bounds are
        // written out, so a pattern added to the array also needs a higher bound here, and the
        // texts after it move by three.
        for (size_t pattern = 0; pattern < 12; pattern++)
            for (size_t period = 0; period < 3; period++)
                s[22][(3 * pattern) + period] = std::string(PATTERNS[pattern]) + " " + PERIODS[period];
        Set(s, 23, {"Even", "Won", "Up", "Down"}, 4, "Match");
        Set(s, 24, {"Weather Report", "Fly-By", "Walk"}, 3, "Choice");
        s[24][1] = "Flyby";
        s[24][2] = "Walk About";
        Set(s, 25, {"Players", "Prize"}, 2, "Column");
        Set(s, 26, {"Amateur Tour", "Professional Tour"}, 2, "Tour");
        Set(s, 27, {"Yes", "No", "Leave the game?", "Leave the Game", "Leave the Program", "Carry On"}, 6, "Quit");
        // 28.13 to 28.15 carry printf-style placeholders. A reworded text has to keep their
        // number, order and type: "Won %d & %d" takes two integers, "Runner Up %s" one string.
        Set(s, 28, {"Day", "Round", "Quarter Finals", "Semi Finals", "Finals Draw", "Draw", "Final", "Playoff", "QF",
                    "SF", "3rd Place", "Final", "Won", "Won %d Up", "Won %d & %d", "Runner Up %s", "Runners Up",
                    "Match Result"},
            18, "Stage");
        // 27 texts are given for 36 entries, so 29.27 to 29.35 start out as "Title 28" to "Title
        // 36". The assignments below replace all of these but 29.32, which stays "Title 33".
        Set(s, 29, {"Notice", "Winner", "Results", "Day Completed", "Competition Over", "Round Completed",
                    "Match Finished", "Score", "Game Over", "Missed Cut", "Play-Off", "Tour Update", "Halved",
                    "Tour Completed", "Number One Player", "Pro Status Cancelled", "Last Shot", "Sudden Death",
                    "Tour Update", "Awarded Pro Status", "Result", "Title", "Title", "Missed the Cut", "Title",
                    "Professional Rankings", "Season Winnings"},
            36, "Title");
        // The notices of a ball out of bounds and of a ball in the water.
        s[29][7] = "Score";
        s[29][28] = "Out of Bounds";
        s[29][29] = "Select a new position";
        s[29][30] = "Ball Position";
        s[29][31] = "Ball in the Water";
        s[29][33] = "Rehit";
        s[29][34] = "Drop";
        s[29][2] = "Sudden Death Play-Off";
        s[29][21] = "versus";
        s[29][27] = "Loading the hole";
        s[29][35] = "Demo Mode";
        Set(s, 30, {"Demo Mode"}, 1, "Demo");
        // One sentence spread over four entries, so the lines have to be reworded together and
        // kept in this order.
        Set(s, 32, {"The players above scored too high", "over the first two days and take", "no part in the last two rounds",
                    "of this event on the tour."},
            4, "Cut");
        Set(s, 33, {"Normal", "Low Punch", "Low Chip", "Long Chip and Run", "Bump and Run", "Checking Chip",
                    "High Lob", "High Pitch", "Short Chip", "Backspin", "Stun Shot", "Splash Shot"},
            12, "Shot Type");
        // By panel id; entry 0 is also the OK button's label.
        Set(s, 34, {"OK", "Camera Position", "Flight Camera", "Club Select", "Game Options", "Graphics Options",
                    "Save Game", "Score Card", "Hole Info", "Leaderboard", "Match Board", "Move Arc", "Move Camera",
                    "Watch", "Replay Camera", "Take Shot", "Take Shot", "Practice Swing", "Practice Swing", "Quit",
                    "Wind", "Optimise", "Target Card", "", "Chat", ""},
            26, "Panel");
        Set(s, 35, {"Optimise the display now?", "The game will try settings", "to find the fastest ones.",
                    "Optimise again?", "Your display settings", "may have changed.", "Optimising..."},
            7, "Optimise");
        // All seven entries are assigned here. 35.1 and 35.2 are two lines of one question, as are
        // 35.4 and 35.5, so each pair must still read on from one line to the next.
        s[35][0] = "Optimise Display";
        s[35][1] = "Let the game find the fastest";
        s[35][2] = "display settings now?";
        s[35][3] = "Optimise Display";
        s[35][4] = "Your display may have changed:";
        s[35][5] = "find the fastest settings now?";
        s[35][6] = "Optimising...";
        // 36.13 and 36.14 each take one integer for the number of balls. The assignments below
        // reword 10, 11, 12 and 15 and leave those two alone.
        Set(s, 36, {"Club", "Shots", "Missed", "Outer", "Inner", "Target Card", "Missed", "Inner Zone", "Outer Zone", "Target",
                    "Wind Speed", "Wind Direction", "Total", "%d balls to play", "%d balls played", "Best",
                    "Average"},
            17, "Target");
        s[36][10] = "Wind";
        s[36][11] = "Target";
        s[36][12] = "Tee";
        s[36][15] = "Shots Left";
        Set(s, 37, {"Behind Ball", "Behind Golfer", "Face On", "Overhead", "Left Side", "Right Side", "Low",
                    "High", "Target View", "Landing View", "Tee View", "Target Side", "Reverse", "Far", "Near"},
            15, "Camera");
        // Section 3 again, index by index, with the target in place of the green and the pin: 3.8
        // "Green High Left" is 37.8 "Target High Left", and 3.11 "Behind Pin" is 37.11 "Behind
        // Target". Entry 14 is "Near" in both. A position moved in one section has to move in the
        // other to keep them in step.
        s[37][0] = "Behind Golfer";
        s[37][1] = "Golfer's Eye";
        s[37][2] = "Aerial Pan";
        s[37][3] = "Fairway";
        s[37][4] = "Target";
        s[37][5] = "Target Left";
        s[37][6] = "Target Right";
        s[37][7] = "Target High";
        s[37][8] = "Target High Left";
        s[37][9] = "Target High Right";
        s[37][10] = "Target Aerial";
        s[37][11] = "Behind Target";
        s[37][12] = "End of Arc";
        s[37][13] = "Free";
        // Five texts are given and ten more assigned below, up to 38.14. The remaining entries,
        // 38.15 to 38.40, stay "Network 16" to "Network 41".
        Set(s, 38, {"Network Game", "Waiting for the other players", "Player has left", "Network error",
                    "Connection lost"}, 41, "Network");
        // What the other machine's player chose after a shot.
        s[38][5] = "The other player takes a gimmie";
        s[38][6] = "The other player takes a mulligan";
        s[38][7] = "The other player plays again";
        s[38][8] = "The other player drops the ball";
        // The network notices and the player status panel.
        s[38][9] = "Messages";
        s[38][10] = "The network game was lost";
        // The space at the end is part of the text and keeps whatever is put after it apart from
        // the colon.
        s[38][11] = "Status: ";
        s[38][12] = "Waiting";
        s[38][13] = "Ready";
        // 39.0 is a row of the save list and must fit 14 characters.
        Set(s, 39, {"New Save", "Describe the save", "Save Game", "The game could not be saved",
                    "Not enough disk space", "Game saved", "Slot", "Save the game?", "Overwrite?", "Name"},
            10, "Save");
        // Same order as the full names in section 1, so one club id serves both: 1.15 is "Sand
        // Wedge" and 40.15 is "SW".
        Set(s, 40, CLUB_SHORT_NAMES, 19, "Club");
        // Sections 7, 13, 21 and 31 are bound by nothing but keep their place.
        for (int unused : {7, 13, 21, 31})
            s[unused] = {""};
        return s;
    }();
    return texts;
}

// Built once on the first call, like the in-game table, but with a numbering of its own: section 3
// here holds clubs, there camera positions. All 18 sections are filled by a Set.
const TextSections& FrontEndEnglishTexts()
{
    static const TextSections texts = [] {
        TextSections s(18);
        // Section 0: the shell's hints, buttons, titles and prompts, and the chat screen.
        const std::vector<std::string> shell = {
            "Change the swing settings",          // 0.0-0.6: icon buttons 0 to 6
            "Set the wind and the weather",
            "Choose the clubs for your bag",
            "See the course records",
            "Play a game over the network",
            "Save or load a game",
            "Change the sound and music",
            "Change the game options",            // 0.7: icon button 8
            "Set up your golfers",                // 0.8: icon button 9
            "Back to %s",                         // 0.9: a history entry, with the screen's title
            "CONTINUE",
            "Go on to the next screen",
            "QUIT",
            "Leave the game",
            "PLAY",
            "Start the game",
            "Back to the last screen",
            "Show or hide these hints",           // 0.17: "?"
            "SELECT COURSE",                      // 0.18-0.29: screen titles
            "SELECT PLAYERS",
            "SELECT CLUBS",
            "WIND AND WEATHER",
            "GAME OPTIONS",
            "GOLFER SET-UP",
            "NETWORK GAME",
            "RECORDS",
            "SAVE AND LOAD",
            "AUDIO",
            "SWING",
            "DISPLAY",
            "Change the display settings",        // 0.30: icon button 7
            "Choose a screen from the icons",
            "NETWORK GAME ENDED",                 // 0.32, 0.33: the network lost notice
            "THE CONNECTION WAS LOST",
            "PLEASE WAIT",
            "STARTING THE GAME",
            "DISPLAY ERROR",                      // 0.36-0.38, 0.43: the display failure notice
            "THE GAME DISPLAY COULD NOT",
            "BE STARTED WITH THESE SETTINGS",
            "QUIT GAME",                          // 0.39, 0.41, 0.42: the quit question
            "ARE YOU SURE?",
            "DO YOU REALLY WANT TO QUIT?",
            "YOUR SETTINGS WILL BE SAVED",
            "CHOOSE ANOTHER DISPLAY MODE",
            "Waiting for the other players",
            "CHAT",                               // 0.45: the chat screen's title
            "Talk to the other players",          // 0.46: the chat button
            "MESSAGES",                           // 0.47-0.52: the chat screen
            "TYPE YOUR MESSAGE",
            "Type here and press Enter to send",
            "The messages of this game",
            "Tick to send your message to this player",
            "This player cannot receive messages",
        };
        // The list has exactly 53 texts. One more in the middle would shift the numbers after it,
        // and Section would then cut the last text off, so a new text goes at the end and the size
        // rises with it.
        Set(s, 0, shell, 53, "Shell");
        // The game types in the order of 9.0 to 9.7 of the in-game table, in capitals.
        Set(s, 1, {"PRACTICE", "STROKE PLAY", "MATCH PLAY", "SKINS", "FOURBALL", "FOURSOMES", "CHAMPIONSHIP",
                   "TOUR"},
            8, "Game");
        Set(s, 2, {"SELECT GAME TYPE", "Choose the kind of game", "Choose the number of players",
                   "Choose the game type first", "Game types not open to a network game are shown grey"},
            5, "Game Type");
        std::vector<std::string> clubs = CLUBS;
        // Holds the names to entries 0 to 18, so that the texts added next start at 19 whatever
        // the length of CLUBS.
        clubs.resize(19);
        clubs.insert(clubs.end(), {"Clubs", "Click a club to see it, its box to carry it", "Tick to change this setting",
                                   "Choose the player whose bag this is", "CLUBS", "DEFAULT",
                                   "Put the standard fourteen clubs in the bag", "Fourteen clubs at most"});
        const std::vector<std::string> descriptions = {
            "LONGEST OFF THE TEE", "A DRIVER WITH LOFT", "FAIRWAY DISTANCE", "FROM A GOOD LIE",
            "HIGH AND LONG", "OUT OF THE ROUGH", "LOW AND HARD", "LONG AND LOW", "LONG APPROACHES",
            "MID-RANGE APPROACHES", "TO THE GREEN", "HIGHER APPROACHES", "SHORT APPROACHES", "HIGH AND SOFT",
            "HIGHEST IRON", "OUT OF THE SAND", "HIGH PITCHES", "STEEP AND SHORT", "ON THE GREEN",
        };
        // The names fill 0 to 18 and the eight screen texts 19 to 26, so the description of club
        // id n is entry 27 + n: the sand wedge, id 15, has 3.42, "OUT OF THE SAND", and the
        // putter, id 18, has 3.45. The text pushed last is 3.46, which makes 47.
        clubs.insert(clubs.end(), descriptions.begin(), descriptions.end());
        clubs.push_back("Choose the clubs to carry");
        Set(s, 3, clubs, 47, "Club");
        // The values come first, three for the wind and three for the weather. From 4.6 on, each
        // label is followed by its hint.
        Set(s, 4, {"CALM", "BREEZY", "WINDY", "DRY", "SHOWERS", "RAIN", "WIND", "Choose how strong the wind blows",
                   "WEATHER", "Choose the weather", "BALL TRAIL", "Shade the ball's trail by its height",
                   "WINDOMETER", "Show the wind beside the swing meter"},
            14, "Weather");
        Set(s, 5, {"OFF", "ON"}, 2, "Choice");
        // Entries 0 to 12 are three runs of values, starting at 0, 6 and 9; "OFF" and "PRO ARC"
        // recur because each run or label has its own entry. From 13 to 28 a label has an odd
        // number and its hint the next even one: "GRID" is 6.23, its hint 6.24. The two pairing
        // values close the section at 29 and 30.
        Set(s, 6, {"NONE", "TEE SHOTS ONLY", "5 PER ROUND", "10 PER ROUND", "20 PER ROUND", "UNLIMITED",
                   "OFF", "PRO ARC", "FULL ARC",
                   "OFF", "ON THE GREEN", "OFF THE GREEN", "EVERYWHERE",
                   "GIMMES", "Allow short putts to be given",
                   "MULLIGANS", "Choose which shots may be taken again",
                   "PRO ARC", "Show the path the shot will take",
                   "HOLE MAP", "Show the map of the hole",
                   "COMPUTER SHOTS", "Watch the computer golfers' shots",
                   "GRID", "Choose where the ground grid is shown",
                   "CONTOURS", "Draw contour lines in the grid",
                   "PAIRING", "Choose who plays together",
                   "HUMANS TOGETHER", "WITH A COMPUTER GOLFER"},
            31, "Game Option");
        // The labels from "LOOK-AHEAD" at 7.20 to "TREE FILTER" at 7.31 have their hints 13
        // entries further on: "FOGGING" is 21 and "Fade the distance into mist" is 34. "GOLFER
        // FILTER" at 32 breaks the pattern, since 45 is already the value "1"; its hint is 7.61.
        // The texts "Audio and Display 60", 61 and 63 hold places 59, 60 and 62 in the style of
        // the fillers, index plus one, and keep the entries after them in position.
        Set(s, 7, {"EFFECTS", "Set the volume of the sound effects",
                   "COMMENTARY", "Set the volume of the commentary",
                   "MUSIC", "Set the volume of the menu music",
                   "COMMENTATOR", "Choose who comments on the game",
                   "FIRST", "SECOND", "EITHER",
                   "SPEAKERS", "Choose your speakers",
                   "HEADPHONES", "MONO", "STEREO", "SURROUND", "QUAD",
                   "GAME DISPLAY", "Choose the screen size and colours of the game",
                   "LOOK-AHEAD",
                   "FOGGING", "GROUND SHADING", "TREE SHADOWS", "WINDY TREES", "WATER", "HORIZON RIPPLE",
                   "REFLECTIONS", "TREE RIPPLE", "SEE-THROUGH TREES", "GROUND FILTER", "TREE FILTER",
                   "GOLFER FILTER",
                   "Choose how far ahead the course is drawn",
                   "Fade the distance into mist", "Shade the ground smoothly", "Let the trees cast shadows",
                   "Let the trees sway in the wind", "Draw see-through water", "Ripple the horizon in the water",
                   "Reflect the trees in the water", "Ripple the reflected trees", "Draw see-through trees",
                   "Smooth the ground's textures", "Smooth the trees' textures",
                   "1", "2", "3", "4", "5", "6",
                   "MENU COLOURS", "8 BIT", "16 BIT", "Choose the colours of the menus from the next start",
                   "SOUND OPTION", "A further sound setting",
                   "DISPLAY DRIVER", "Choose the display driver of the game",
                   "Audio and Display 60", "Audio and Display 61",
                   "Smooth the golfers' textures", "Audio and Display 63",
                   "VIDEO MEMORY", "Keep the pictures in the video card's memory",
                   "FIXED CAMERA", "Keep the camera still while the ball flies"},
            67, "Audio and Display");
        Set(s, 8, {"Player 1", "Player 2", "Player 3", "Player 4"}, 4, "Player");
        Set(s, 9, {"Click to choose the golfer for this place", "Click to choose a golfer",
                   "Choose a golfer from the list", "Change the partners", "NOT ON THE TOUR",
                   "Choose the golfer who plays the tour", "NO PLAYERS SAVED", "NONE", "COMPUTER",
                   "NO GAMES SAVED"},
            10, "Players");
        // Starts as 33 empty texts, because the numbers in the table below have gaps and an empty
        // entry marks one that is still to be filled.
        std::vector<std::string> course(33);
        const char* const courseTexts[][2] = {
            {"0", "COURSE"}, {"1", "Choose the course"}, {"2", "HOLE"}, {"3", "Choose the hole to start on"},
            {"5", "LENGTH"}, {"6", "PAR"}, {"7", "COURSE HOLE"}, {"8", "PRACTICE RANGE"},
            {"9", "TARGET CHALLENGE"}, {"10", "18 HOLES"}, {"11", "FRONT NINE"}, {"12", "BACK NINE"},
            {"13", "HOLES"}, {"14", "Play all 18 holes, the front nine or the back nine"},
            {"15", "Practise on a course, the range or the targets"}, {"16", "MIXED COURSE EVENT"},
            {"17", "SHOTS"}, {"18", "Choose the number of shots"}, {"19", "25 SHOTS"}, {"20", "50 SHOTS"},
            {"21", "75 SHOTS"}, {"22", "100 SHOTS"}, {"26", "REPEATS"}, {"27", "Choose how often each shot repeats"},
            {"28", "5 REPEATS"}, {"29", "10 REPEATS"}, {"30", "15 REPEATS"}, {"31", "20 REPEATS"},
            {"32", "25 REPEATS"},
        };
        // The first string of a pair is the entry's index, not its position in the table. stoul
        // throws if it is not a number, and an index above 32 would write outside the vector,
        // which is not checked.
        for (const auto& t : courseTexts)
            course[std::stoul(t[0])] = t[1];
        // Section only adds texts at the end, so gaps in the middle are filled here, with the same
        // numbering. Entry 4 becomes "Course 5", and 23 to 25 become "Course 24" to "Course 26".
        for (size_t i = 0; i < course.size(); i++)
            if (course[i].empty())
                course[i] = "Course " + std::to_string(i + 1);
        Set(s, 10, course, 33, "Course");
        std::vector<std::string> records(14);
        records[12] = "SCORE";
        records[13] = "TIMES";
        // Only 12 and 13 are named above, so this makes entries 0 to 11 "Records 1" to "Records
        // 12".
        for (size_t i = 0; i < records.size(); i++)
            if (records[i].empty())
                records[i] = "Records " + std::to_string(i + 1);
        Set(s, 11, records, 14, "Records");
        std::vector<std::string> save(64);
        const char* const saveTexts[][2] = {
            {"0", "ACTION"}, {"1", "Load, save or delete"}, {"2", "LOAD"}, {"3", "SAVE"}, {"4", "DELETE"},
            {"5", "FILES"}, {"6", "Games or players"}, {"7", "GAMES"}, {"8", "PLAYERS"}, {"12", "PLAYERS"},
            {"13", "GAMES"}, {"14", "Click a file"}, {"15", "NEW FILE"}, {"16", "LOAD THIS PLAYER?"},
            {"17", "THE GOLFER WILL BE REPLACED"}, {"18", "LOAD THIS GAME?"}, {"19", "THE SETTINGS WILL BE REPLACED"},
            {"20", "SAVE OVER THIS FILE?"}, {"22", "TYPE A DESCRIPTION AND PRESS ENTER"}, {"25", "YES"},
            {"26", "NO"}, {"27", "DELETE THIS FILE?"}, {"28", "SAVE AS A NEW FILE?"}, {"31", "THE DISK IS FULL"},
            {"32", "NOTHING WAS SAVED"}, {"33", "OK"}, {"34", "THE FILE COULD NOT BE WRITTEN"},
            {"35", "PLEASE TRY AGAIN"}, {"36", "THE FILE COULD NOT BE OPENED"},
            {"37", "THE FILE COULD NOT BE DELETED"}, {"38", "PLAYER"}, {"39", "GAME"}, {"40", "NAME"},
            {"41", "HANDICAP"}, {"42", "STATUS"}, {"43", "MONEY"}, {"44", "GAME"}, {"45", "PLAYERS"},
            {"50", "AMATEUR"}, {"51", "PROFESSIONAL"}, {"52", "Choose the player"}, {"54", "ONLY PROFESSIONALS PLAY THE TOUR"},
            {"55", "NEW PLAYER"}, {"56", "THE PLAYER HAS BEEN LOADED"}, {"58", "THE FILE HAS BEEN DELETED"},
            {"59", "THE GAME HAS BEEN SAVED"}, {"60", "THE PLAYER HAS BEEN SAVED"}, {"61", "SWING ANIMATION"},
            {"62", "Move the golfer with the mouse swing"}, {"63", "Games hold every player"},
        };
        for (const auto& t : saveTexts)
            save[std::stoul(t[0])] = t[1];
        // Fills the numbers the table skips: 9 becomes "Save and Load 10", 21 becomes "Save and
        // Load 22". With all 64 entries present, the filler word given to Set is not used.
        for (size_t i = 0; i < save.size(); i++)
            if (save[i].empty())
                save[i] = "Save and Load " + std::to_string(i + 1);
        Set(s, 12, save, 64, "Save");
        // Eight texts for ten entries: 13.8 and 13.9 become "Swing 9" and "Swing 10", while "Swing
        // 7" is written out because it lies between two given texts.
        Set(s, 13, {"SWING", "SWING METER (HOLD)", "SWING METER (CLICK)", "MOUSE SWING", "EASY MOUSE SWING",
                    "Choose how this player swings", "Swing 7", "Choose the player"},
            10, "Swing");
        std::vector<std::string> golfer = {
            "FAMILY", "SKIN", "SHIRT", "TROUSERS", "ONE", "TWO", "", "", "", "", "",
            "", "", "", "", "", "",
            "Choose the family", "Choose the skin", "Choose the shirt", "Choose the trousers", "Choose the cap",
            "CAP", "Click to type the name", "Type the name and press Enter", "Choose the player",
        };
        // The list above ends at 25, so this opens entries 26 to 49 for the cloth colours. It has
        // to come before the loop, which assigns by index and does not grow the vector.
        golfer.resize(50);  // through the last cap colour
        for (const GolferLookTexts& t : GOLFER_LOOK_TEXTS)
            for (int value = 0; value < t.count; value++)
                golfer[static_cast<size_t>(t.first + value)] = LookNamedColour(t.part, static_cast<uint32_t>(value)).name;
        // The builds name the sample figures they choose: standard, taller and narrower,
        // broad, shorter and broad.
        golfer.insert(golfer.end(), {"BUILD", "", "Choose the build", "", "REGULAR", "TALL", "STRONG", "STOCKY"});
        // Runs after the colours and the builds are in, so that it touches only what is still
        // empty. "BUILD" is entry 50, its gaps at 51 and 53 become "Golfer 52" and "Golfer 54",
        // and "STOCKY" at 57 ends the 58 entries.
        for (size_t i = 0; i < golfer.size(); i++)
            if (golfer[i].empty())
                golfer[i] = "Golfer " + std::to_string(i + 1);
        Set(s, 14, golfer, 58, "Golfer");
        std::vector<std::string> network(25);
        network[0] = "MODE";
        network[1] = "LOOK FOR GAMES";
        network[2] = "JOIN A GAME";
        network[3] = "HOST A GAME";
        network[4] = "Look for games, join one or host one";
        network[5] = "CONNECTION";
        network[6] = "Choose the network connection";
        network[7] = "CONNECT";
        network[8] = "Connect to the network";
        network[9] = "END GAME";
        network[10] = "NOT CONNECTED";
        network[11] = "CONNECTED";
        network[12] = "THE CONNECTION FAILED";
        network[13] = "CONNECTING...";
        network[16] = "Click to name the game";
        network[18] = "COULD NOT JOIN THE GAME";
        network[20] = "Click a game to join it";
        network[21] = "Leave this network game";
        network[23] = "NETWORK: ";
        // Takes a string and then two integers, in that order; a rewording has to keep all three.
        network[14] = "%s  %d/%d";
        network[15] = "Game: %s";
        network[19] = "WAITING...";
        network[22] = "End the network game";
        // Entries 17 and 24 have no text above and become "Network 18" and "Network 25".
        for (size_t i = 0; i < network.size(); i++)
            if (network[i].empty())
                network[i] = "Network " + std::to_string(i + 1);
        Set(s, 15, network, 25, "Network");
        Set(s, 16, {"JOINED GAME", "LEAVE GAME"}, 2, "Guest");
        Set(s, 17, {"SKINS STAKE", "STAKE PER HOLE", "THE STAKE RISES WHEN A HOLE IS HALVED",
                    "Lower or raise the money each skin is worth"},
            4, "Skins");
        return s;
    }();
    return texts;
}

// Returns 1 when both files are written and 0 at the first that fails. The in-game table goes
// first, so a failure of the second leaves ENGLISH.STL in place. error may be null, and it is left
// unchanged on success.
int WriteLanguageFiles(const std::string& install, std::string* error)
{
    if (!WriteBytes(InstallPath(install, "LANGUAGE\\ENGLISH.STL"), BuildStringTableFile(InGameEnglishTexts()))) {
        if (error)
            *error = "cannot write LANGUAGE/ENGLISH.STL";
        return 0;
    }
    if (!WriteBytes(InstallPath(install, "LANGUAGE\\ENG.STL"), BuildStringTableFile(FrontEndEnglishTexts()))) {
        if (error)
            *error = "cannot write LANGUAGE/ENG.STL";
        return 0;
    }
    return 1;
}
