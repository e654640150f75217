/*
 * Turns sample numbers into the sentences the commentators speak. For the voice libraries one flat
 * vector is cut into slices, one per category, and FillCategory writes each slice through a
 * CategoryTexts that adds the slice's offset. Within a slice the last write wins, so broad texts
 * go in first and the exceptions after them. The course libraries take a simpler path: a fixed
 * sentence for the special kinds of course, or an introduction worked out from the hole's design
 * and its yardage.
 */
#include "tools/sampledata/speech_texts.h"

#include "ingame_ui/turn/club_select_panel.h"
#include "session/golfer_names.h"
#include "tools/sampledata/language_files.h"

#include <cctype>
#include <cmath>
#include <initializer_list>

namespace {

constexpr double PI = 3.14159265358979323846;
// Turns yards into the units of the hole designs: the 30 yards in WaterClause come to 1320 units.
constexpr double UNITS_PER_YARD = 44.0;

// Numbers of a category that say one or more texts, in turn over the numbers.
struct Group {
    std::vector<int> numbers;
    std::vector<std::string> texts;
};

// Both ends are included: Span(7, 10) gives 7, 8, 9, 10. A `to` below `from` gives an empty list.
std::vector<int> Span(int from, int to)
{
    std::vector<int> v;
    for (int i = from; i <= to; ++i)
        v.push_back(i);
    return v;
}

// Keeps the order given and any duplicates. The order matters to callers: Add deals out texts by
// position in the list, and category 14 reads its count from the position.
std::vector<int> Join(std::initializer_list<std::vector<int>> parts)
{
    std::vector<int> v;
    for (const auto& p : parts)
        v.insert(v.end(), p.begin(), p.end());
    return v;
}

// Fills a category: every number its group's text in turn, the others the default.
class CategoryTexts {
public:
    // Holds a reference, so the vector must outlive this object and already have at least first +
    // count entries; the setters never grow it.
    CategoryTexts(std::vector<std::string>& texts, uint32_t first, uint32_t count)
        : texts_(texts), first_(first), count_(count)
    {
    }
    // Overwrites the whole category, so it has to come before any Add or Set whose text should
    // last.
    void Default(const std::string& text)
    {
        for (uint32_t n = 0; n < count_; ++n)
            texts_[first_ + n] = text;
    }
    // The turn goes by position in the list, not by the sample number: with numbers 3, 4, 5 and
    // two texts, 3 and 5 get the first and 4 the second. `texts` must not be empty, as its size is
    // the divisor.
    void Add(const Group& g)
    {
        for (size_t i = 0; i < g.numbers.size(); ++i)
            Set(g.numbers[i], g.texts[i % g.texts.size()]);
    }
    // Numbers are relative to the category. One outside it is dropped, so a list longer than the
    // category cannot write into its neighbour's texts.
    void Set(int n, const std::string& text)
    {
        if (n >= 0 && static_cast<uint32_t>(n) < count_)
            texts_[first_ + static_cast<uint32_t>(n)] = text;
    }
    uint32_t Count() const { return count_; }

private:
    std::vector<std::string>& texts_;
    uint32_t first_;
    uint32_t count_;
};

std::string Lower(std::string s)
{
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast to unsigned char.
    for (char& c : s)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string Capitalised(std::string s)
{
    if (!s.empty())
        s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

// The remark on the club in the slot the golfer's name leaves it.
std::string ClubRemark(int club)
{
    // The club must be a valid index into both ClubNames and ClubRemarkNameOrder; the only caller
    // passes 0 to 18.
    const std::string name = "the " + Lower(ClubNames()[static_cast<size_t>(club)]);
    // Order 0 leaves room for the golfer's name in front, so the text starts in lower case; order
    // 1 expects it behind, so the text has no full stop. Any other value gives a sentence complete
    // without a name.
    switch (ClubRemarkNameOrder[club]) {
    case 0: return "takes " + name + ".";
    case 1: return Capitalised(name) + " for";
    default: return Capitalised(name) + " it is.";
    }
}

// Spoken names of the golfers: the roster's at their phrase numbers, the created
// golfers' as players one to four.
void Names(CategoryTexts& c, bool endsSentence)
{
    // Category 19 asks for the full stop, category 18 does without it so that the sentence can run
    // on after the name.
    const std::string end = endsSentence ? "." : "";
    c.Default("Our player" + end);
    for (int i = 0; i < 4; ++i)
        c.Set(i, "Player " + NumberWord(i + 1) + end);
    // Comes last, so a roster name whose phrase number is 0 to 3 would replace "Player one" to
    // "Player four" there.
    for (int i = 0; i < BUILT_IN_GOLFER_COUNT; ++i)
        c.Set(BuiltInNamePhrase(i), std::string(BuiltInGolferNames[i]) + end);
}

// Each case has to leave a text at every number of its category, by Default or by a span over the
// whole of it. Where lists overlap, the later call wins, so their order is part of the result.
void FillCategory(int category, CategoryTexts& c)
{
    switch (category) {
    case 0:
        c.Default("Here we go.");
        break;
    case 1:
        c.Default("Hardly a breath of wind.");
        c.Add({{1}, {"A breeze."}});
        c.Add({{2}, {"The wind is howling."}});
        break;
    case 2:
        c.Default("A change of club.");
        for (int club = 0; club < 19; ++club)
            c.Set(ClubRemarkPhrase[club], ClubRemark(club));
        break;
    case 4: {
        // The course by its number: the phrase of course k is this table's entry k - 1.
        static const int COURSE_PHRASE[8] = {4, 5, 6, 3, 2, 0, 1, 9};
        // The first course with a number from 1 to 8 also fills the whole category, which gives
        // phrases no course claims, such as 8, a text. This must happen once and before that
        // course's own Set, or it would wipe out courses already placed.
        bool first = true;
        for (const SampleCourse& course : SampleCourses()) {
            // Keeps the index into COURSE_PHRASE within its eight entries.
            if (course.entry.number < 1 || course.entry.number > 8)
                continue;
            const std::string text = "We are at " + course.entry.name + ".";
            if (first)
                c.Default(text);
            first = false;
            c.Set(COURSE_PHRASE[course.entry.number - 1], text);
        }
        // Phrase 7 is not in COURSE_PHRASE, so this replaces no course's text.
        c.Set(7, "The invitational.");
        break;
    }
    case 5:
    case 20:
        c.Default("A glorious day.");
        c.Add({Span(0, static_cast<int>(c.Count()) - 1),
               {"A glorious day.", "Lovely weather for it.", "Not a cloud in the sky.", "Sunshine all round."}});
        break;
    case 6: {
        c.Default("a condor!");
        c.Add({{23}, {"an albatross!"}});
        c.Add({{22}, {"an eagle!"}});
        c.Add({{21}, {"a birdie."}});
        c.Add({{15}, {"a par."}});
        c.Add({{18}, {"a bogey."}});
        c.Add({{19}, {"a double bogey."}});
        c.Add({{20}, {"a triple bogey."}});
        // The count is one more than the number: 3 says "four over." and 8 says "nine over.",
        // carrying on from the triple bogey at 20.
        for (int n = 3; n <= 8; ++n)
            c.Set(n, NumberWord(n + 1) + " over.");
        c.Set(9, "ten or more.");
        break;
    }
    case 8:
        // The first ten numbers count up, the rest count down: 0 is "one up", 9 is "ten up", 10 is
        // "still one down".
        for (int k = 0; k < static_cast<int>(c.Count()); ++k)
            c.Set(k, k < 10 ? "and partner " + NumberWord(k + 1) + " up." : "still " + NumberWord(k - 9) + " down.");
        break;
    case 12:
        c.Default("In the water.");
        c.Add({Join({Span(8, 11), {102}}), {"In the water."}});
        // The turn runs on across joined parts: 2 says "Trees.", 26 "In the trees.", 27 "Trees."
        // again.
        c.Add({Join({{2}, Span(26, 30)}), {"Trees.", "In the trees."}});
        c.Add({Join({Span(13, 16), Span(31, 33)}), {"Rough.", "In the rough."}});
        c.Add({{19, 20, 40, 41}, {"On the green."}});
        c.Add({Join({{17}, Span(34, 37), {103}}), {"Bunker.", "In the bunker."}});
        c.Add({Span(44, 64), {"A clear shot in.", "A clear shot at the green."}});
        c.Add({Span(65, 98), {"Awkward next.", "An awkward one next."}});
        c.Add({{18, 38}, {"Out of bounds."}});
        c.Add({{22, 23, 25}, {"On the fairway."}});
        c.Add({{0}, {"Just short."}});
        c.Add({{1}, {"Too far."}});
        c.Add({Join({{99, 100}, Span(104, 107)}), {"A tricky lie."}});
        break;
    case 13:
        c.Default("The leaderboard.");
        c.Add({Span(7, 10), {"Still level."}});
        c.Add({{11}, {"Tied at the top."}});
        for (int n = 12; n <= 17; ++n)
            c.Set(n, "leads by " + NumberWord(n - 11) + ".");
        break;
    case 14: {
        c.Default("All square.");
        // The position in the list is the score, since the numbers have gaps: 4 says "four up.", 6
        // "five up." and 12 "ten up.". In the list below, 23 is one down, 14 to 21 are two to nine
        // down and 24 is ten down. Reordering either list changes the scores spoken.
        const std::vector<int> up = Join({Span(1, 4), Span(6, 10), {12}});
        const std::vector<int> down = Join({{23}, Span(14, 21), {24}});
        for (size_t i = 0; i < up.size(); ++i)
            c.Set(up[i], NumberWord(static_cast<int>(i) + 1) + " up.");
        for (size_t i = 0; i < down.size(); ++i)
            c.Set(down[i], "still " + NumberWord(static_cast<int>(i) + 1) + " down.");
        // Number 26 is after hole one and 43 after hole eighteen.
        for (int n = 26; n <= 43; ++n)
            c.Set(n, "All square after " + NumberWord(n - 25) + ".");
        break;
    }
    case 16:
        c.Default("What did you think?");
        c.Add({Span(3, 51), {"What did you think?", "How did that look to you?"}});
        // These four numbers lie inside the span above, so they must be set after it.
        c.Add({{42, 44}, {"A clear look in."}});
        c.Add({{45, 47}, {"Trouble ahead."}});
        break;
    case 17:
        c.Default("Fourball.");
        c.Add({{1}, {"Foursomes."}});
        c.Add({{2}, {"Stroke play."}});
        c.Add({{3}, {"Match play."}});
        c.Add({{4}, {"Skins."}});
        c.Add({{5}, {"Practice."}});
        break;
    case 18:
    case 19:
        Names(c, category == 19);
        break;
    case 23:
        c.Default("The play-off goes to");
        c.Add({Span(7, 14), {"Round over.", "That is the round over."}});
        break;
    case 25:
        c.Default("Great shot.");
        c.Add({Span(0, 19), {"What a strike!", "That's flying.", "Down the middle."}});
        c.Add({Span(20, 31), {"Good putt."}});
        // Replaces part of the putting span above, leaving "Good putt." at 20 to 25 and at 30.
        c.Add({Join({Span(26, 29), {31}}), {"The crowd loved it."}});
        break;
    case 26:
        c.Default("Not what was planned.");
        c.Add({Span(24, 31), {"Close enough."}});
        c.Add({{139, 140, 142, 145}, {"Out of the rough nicely."}});
        c.Add({{63, 64, 72}, {"Pushed right!"}});
        c.Add({{66, 67, 69}, {"Hooked left!"}});
        c.Add({{75, 76}, {"Missed it!"}});
        c.Add({Span(78, 80), {"A hole in one!"}});
        c.Add({Join({{77}, Span(81, 84)}), {"Lipped out!"}});
        c.Add({Join({Span(85, 96), Span(111, 122), Span(189, 197)}), {"Sand.", "In the sand."}});
        c.Add({Span(97, 110), {"Plugged.", "Plugged in the sand."}});
        break;
    case 27:
        c.Default("So ends the round.");
        c.Add({Span(22, 41), {"Tough day.", "A tough day out there."}});
        break;
    case 31:
        c.Default("wins the skin.");
        c.Add({Span(1, 21), {"It carries over."}});
        c.Add({{22, 23, 26, 27}, {"Skins worth more."}});
        break;
    case 32:
        c.Default("On the tee,");
        c.Add({{3, 6, 7, 8, 9, 12}, {"steps up."}});
        c.Add({{5}, {"Tee off."}});
        break;
    case 33:
        c.Default("What a finish!");
        c.Add({{3, 6, 9, 15}, {"wins!"}});
        c.Add({{5, 7, 12}, {"The winner is"}});
        break;
    case 34:
        c.Default("Welcome to the tour.");
        c.Add({{1}, {"championship."}});
        c.Add({{2}, {"Hello."}});
        break;
    case 35:
        // The span reaches every number of the category, so no Default is needed.
        c.Add({Span(0, static_cast<int>(c.Count()) - 1), {"A long look at this putt.", "Reading the line."}});
        break;
    case 36:
    case 37:
        c.Add({Span(0, static_cast<int>(c.Count()) - 1), {"Still thinking.", "Taking time over this one."}});
        if (category == 37)
            c.Add({{3, 6}, {"Crowd waits."}});
        break;
    case 38:
        c.Default("Drizzle.");
        c.Add({{1}, {"Pouring."}});
        break;
    case 41:
        c.Default("Holed it!");
        c.Add({{1}, {"At last!"}});
        c.Add({{2, 16}, {"Tapped in."}});
        break;
    case 42:
        c.Default("Halved, hole one.");
        for (int n = 0; n < 18; ++n)
            c.Set(n, "Halved, hole " + NumberWord(n + 1) + ".");
        break;
    default:
        // Heard only by the speech test mode.
        c.Default("Spare, category " + std::to_string(category) + ".");
        break;
    }
}

// Signed sum of the route's turns in degrees, + to the right.
double RouteTurn(const HoleDesign& d)
{
    // Stays 0 for a route of fewer than three points, which has no bend. Opposite bends cancel: 40
    // degrees right and then 40 left add up to 0.
    double total = 0;
    for (size_t i = 0; i + 2 < d.route.size(); ++i) {
        // Headings are measured from the negative z axis and grow towards positive x. Going from
        // (0, 0) to (0, -100) and on to (100, -100) gives headings of 0 and 90 degrees, a right
        // turn of +90.
        const double h1 = std::atan2(d.route[i + 1].x - d.route[i].x, -(d.route[i + 1].z - d.route[i].z));
        const double h2 = std::atan2(d.route[i + 2].x - d.route[i + 1].x, -(d.route[i + 2].z - d.route[i + 1].z));
        double turn = (h2 - h1) * 180.0 / PI;
        // Brings the difference back to the shorter way round: headings of 170 and -170 differ by
        // -340, which becomes +20.
        while (turn > 180)
            turn -= 360;
        while (turn < -180)
            turn += 360;
        total += turn;
    }
    return total;
}

double Distance(DesignPoint a, DesignPoint b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Where the hole's water lies, as the introduction says it; empty without water.
std::string WaterClause(const HoleDesign& d)
{
    // The route's first point counts as the tee; the pro tee stands in only when there is no
    // route.
    const DesignPoint tee = d.route.empty() ? d.proTee : d.route.front();
    const double length = Distance(tee, d.green);
    std::string clause;
    for (const DesignPatch& p : d.patches) {
        if (p.lie != 3)
            continue;
        // Compares the gap between the edges of green and patch with 30 yards. It returns at once,
        // so water by the green outranks whatever an earlier patch put in the clause.
        if (Distance(p.centre, d.green) < d.greenRadius + p.radius + (30 * UNITS_PER_YARD))
            return ", with water short of the green";
        // The first water patch away from the green settles the wording; the loop still goes on,
        // looking for one near the green. The carry limit is 30 % of the straight line from tee to
        // green, measured to the patch's centre: 120 yards on a 400-yard hole.
        if (clause.empty())
            clause = Distance(p.centre, tee) < 0.3 * length ? ", with water to carry from the tee"
                                                            : ", with water in play";
    }
    return clause;
}

std::string HoleIntroduction(int hole, const HoleDesign& design, int yards)
{
    // `hole` counts from 0. Index 3 with par 4, 410 yards, a turn of +35 and no water gives "Hole
    // four. A par four of 410 yards, turning right."
    std::string text = "Hole " + NumberWord(hole + 1) + ". A par " + NumberWord(design.par) + " of " +
                       std::to_string(yards) + " yards";
    const double turn = RouteTurn(design);
    // A net turn of less than 10 degrees either way is not mentioned.
    if (turn <= -10)
        text += ", turning left";
    else if (turn >= 10)
        text += ", turning right";
    return text + WaterClause(design) + ".";
}

}  // namespace

std::string NumberWord(int n)
{
    static const char* const WORDS[] = {"zero",    "one",     "two",       "three",    "four",     "five",    "six",
                                        "seven",   "eight",   "nine",      "ten",      "eleven",   "twelve",  "thirteen",
                                        "fourteen", "fifteen", "sixteen",  "seventeen", "eighteen", "nineteen", "twenty"};
    // Keeps the index within the table's 21 words; negative numbers and those above 20 come out as
    // digits.
    if (n >= 0 && n <= 20)
        return WORDS[n];
    return std::to_string(n);
}

std::vector<std::string> VoiceLibraryTexts(const uint32_t (&categoryFirst)[PHRASE_CATEGORY_COUNT])
{
    const uint32_t total = categoryFirst[PHRASE_CATEGORY_COUNT - 1];
    std::vector<std::string> texts(total);
    // The last entry only marks the end of the numbering, so the loop stops one short of it.
    for (int category = 0; category + 1 < PHRASE_CATEGORY_COUNT; ++category) {
        const uint32_t first = categoryFirst[category];
        const uint32_t next = categoryFirst[category + 1];
        // Skips an empty category, and one whose bounds run backwards or past the end; otherwise
        // next - first could wrap around or the slice could leave the vector. Bounds 10 and 14
        // give four texts, at 10 to 13.
        if (next <= first || next > total)
            continue;
        CategoryTexts c(texts, first, next - first);
        FillCategory(category, c);
    }
    return texts;
}

std::vector<std::string> CourseLibraryTexts(const SampleCourse& course)
{
    std::vector<std::string> texts(18);
    for (int hole = 0; hole < 18; ++hole) {
        // Kinds 1 and 2 give all 18 holes the same sentence. For other kinds a hole needs both a
        // design and a slot, whose second value is the yardage; without either it gets the filler
        // text, so the list always has 18 entries.
        if (course.entry.kind == 1)
            texts[static_cast<size_t>(hole)] = "The practice ground.";
        else if (course.entry.kind == 2)
            texts[static_cast<size_t>(hole)] = "The target challenge.";
        else if (static_cast<size_t>(hole) < course.holes.size() && static_cast<size_t>(hole) < course.entry.slots.size())
            texts[static_cast<size_t>(hole)] =
                HoleIntroduction(hole, course.holes[static_cast<size_t>(hole)].design, course.entry.slots[static_cast<size_t>(hole)].second);
        else
            texts[static_cast<size_t>(hole)] = "Here we go.";
    }
    return texts;
}
