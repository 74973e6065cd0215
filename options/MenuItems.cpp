#include "options/MenuItems.h"

#include <cmath>
#include <stdexcept>

namespace oxa6 {

namespace {

constexpr MenuItemInfo kFixedItems[] = {
    {1, "Novice", {110, 70, 190, 83}, true, {191, 70},
     HelpKind::Text, "                Novice Level is the Easiest Computer Opponent             ", 0},
    {2, "Advanced", {110, 98, 190, 111}, true, {191, 98},
     HelpKind::Text, "        Advanced Level is Slightly Easier than the 2 Ply Master Level     ", 0},
    {3, "Master", {110, 125, 190, 138}, true, {191, 126},
     HelpKind::Text, "           In Master Level the Computer Always Plays the Best Move        ", 0},
    {4, "Setup mode", {218, 70, 315, 83}, true, {316, 70},
     HelpKind::Text, "             Setup Mode Allows You to Create Any Board Position           ", 0},
    {24, "Restore game", {218, 84, 315, 97}, true, {316, 84},
     HelpKind::Text, "               The Previously Saved Position will be Restored             ", 0},
    {5, "New game", {218, 98, 315, 111}, true, {316, 98},
     HelpKind::Text, "        A New Game will be Started with the Original Othello Position     ", 0},
    {25, "Book editor", {218, 112, 315, 125}, true, {316, 112},
     HelpKind::Text, "        Enter New Opening Positions to the Selected Opening Book       ", 0},
    {26, "Flashcards", {218, 126, 315, 139}, true, {316, 126},
     HelpKind::Text, "       A Flashcard Test to Aid in Learning the Chosen Opening Book        ", 0},
    {6, "Black, moves first", {340, 70, 509, 83}, true, {510, 70},
     HelpKind::Text, "               You will Move First and Play the Black Pieces              ", 0},
    {7, "White, moves second", {340, 98, 509, 111}, true, {510, 98},
     HelpKind::Text, "               You will Move Second and Play the White Pieces             ", 0},
    {8, "EXECUTE", {340, 126, 509, 139}, false, {},
     HelpKind::Text, "          Hit the <ENTER> Key to Execute all of the Selected Options      ", 0},
    {27, "No book", {100, 182, 259, 195}, true, {260, 182},
     HelpKind::Text, "                   Computer will Not Use an Opening Book                  ", 0},
    {28, "Random book", {100, 196, 259, 209}, true, {260, 196},
     HelpKind::Text, "        Computer will Choose Randomly from the Available Opening Books    ", 0},
    {9, "2 ply", {290, 182, 359, 195}, true, {360, 182},
     HelpKind::Text, "          The Computer will Consider All of Your Possible Responses       ", 2},
    {10, "3 ply", {290, 196, 359, 209}, true, {360, 196},
     HelpKind::Depth, " Three ", 3},
    {11, "4 ply", {290, 210, 359, 223}, true, {360, 210},
     HelpKind::Depth, " Four ", 4},
    {12, "5 ply", {290, 224, 359, 237}, true, {360, 224},
     HelpKind::Depth, " Five ", 5},
    {13, "6 ply", {290, 238, 359, 251}, true, {360, 238},
     HelpKind::Depth, " Six ", 6},
    {23, "7 ply", {290, 252, 359, 265}, true, {360, 252},
     HelpKind::Depth, " Seven ", 7},
    {29, "8 ply", {290, 266, 359, 279}, true, {360, 266},
     HelpKind::Depth, " Eight ", 8},
    {30, "9 ply", {290, 280, 359, 293}, true, {360, 280},
     HelpKind::Depth, " Nine ", 9},
    {31, "10 ply", {290, 294, 359, 307}, true, {360, 294},
     HelpKind::Depth, " Ten ", 10},
    {14, "Shown", {405, 196, 509, 209}, true, {510, 196},
     HelpKind::Text, "        The Optimum Move Tree will be Displayed as the Computer Thinks       ", 0},
    {15, "Hidden", {405, 210, 509, 223}, true, {510, 210},
     HelpKind::Text, "           The Thought Process of the Computer will Not be Displayed         ", 0},
    {32, "5", {442, 252, 467, 265}, true, {468, 252},
     HelpKind::Time, "", 300},
    {33, "10", {480, 252, 505, 265}, true, {506, 252},
     HelpKind::Time, "", 600},
    {34, "15", {405, 266, 430, 279}, true, {431, 266},
     HelpKind::Time, "", 900},
    {35, "20", {442, 266, 467, 279}, true, {468, 266},
     HelpKind::Time, "", 1200},
    {36, "25", {480, 266, 505, 279}, true, {506, 266},
     HelpKind::Time, "", 1500},
    {37, "30", {405, 280, 430, 293}, true, {431, 280},
     HelpKind::Time, "", 1800},
    {38, "40", {442, 280, 467, 293}, true, {468, 280},
     HelpKind::Time, "", 2400},
    {39, "50", {480, 280, 505, 293}, true, {506, 280},
     HelpKind::Time, "", 3000},
    {40, "60", {405, 294, 430, 307}, true, {431, 294},
     HelpKind::Time, "", 3600},
    {41, "75", {442, 294, 467, 307}, true, {468, 294},
     HelpKind::Time, "", 4500},
    {42, "90", {480, 294, 505, 307}, true, {506, 294},
     HelpKind::Time, "", 5400},
};

constexpr std::string_view kBookCaptions[] = {"1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",  "9",  "10", "11",
                                              "12", "13", "14", "15", "16", "17", "18", "19", "20", "21"};

constexpr std::string_view kDepthLineStart = "           Evaluation of Positions will Occur";
constexpr std::string_view kDepthLineEnd = "Half-Moves Deep     ";
constexpr std::string_view kTimeLine = "           Maximum Time Computer will Take for Game, in Minutes      ";
constexpr std::string_view kBookLineStart = "                ";
constexpr std::string_view kBookLineEnd = "                  ";

// The books stand in a grid of 3 columns and 7 rows.
int BookColumn(int code) { return (code - kFirstBookItem) % 3; }
int BookRow(int code) { return (code - kFirstBookItem) / 3; }

// ---- navigation -------------------------------------------------------------

constexpr int16_t kNoRule = -1;

// One arrow key from one item: the target when Master is checked (if there is
// a rule for it), else the target when a book screen is requested (likewise),
// else the plain target; 0 leaves the highlight where it is.
struct Move {
  int16_t ifMaster = kNoRule;
  int16_t ifBookScreen = kNoRule;
  int16_t plain = 0;
};

constexpr Move kStay{};
constexpr Move To(int16_t target) { return {kNoRule, kNoRule, target}; }
constexpr Move IfBookScreen(int16_t target, int16_t otherwise) { return {kNoRule, target, otherwise}; }
constexpr Move UnlessBookScreen(int16_t target) { return {kNoRule, 0, target}; }
constexpr Move IfMaster(int16_t target, Move otherwise = kStay) {
  otherwise.ifMaster = target;
  return otherwise;
}

struct NavigationRow {
  int16_t code;
  Move up, right, down, left;
};

// The books are not here: their moves follow from the grid (BookMove).
constexpr NavigationRow kNavigation[] = {
    {1, kStay, To(4), To(2), kStay},
    {2, To(1), To(5), To(3), kStay},
    {3, To(2), To(26), IfBookScreen(101, 27), kStay},
    {4, kStay, To(6), To(24), UnlessBookScreen(1)},
    {24, To(4), To(6), To(5), UnlessBookScreen(1)},
    {5, To(24), To(7), To(25), UnlessBookScreen(2)},
    {25, To(5), To(7), To(26), UnlessBookScreen(2)},
    {26, To(25), To(8), IfMaster(9, IfBookScreen(101, 27)), UnlessBookScreen(3)},
    {6, kStay, kStay, To(7), To(4)},
    {7, To(6), kStay, To(8), To(5)},
    {8, To(7), kStay, IfMaster(14, IfBookScreen(101, 27)), To(26)},
    {27, IfBookScreen(26, 3), IfMaster(9), To(28), kStay},
    {28, To(27), IfMaster(10), To(101), kStay},
    {9, To(26), To(14), To(10), To(27)},
    {10, To(9), To(14), To(11), To(28)},
    {11, To(10), To(15), To(12), To(103)},
    {12, To(11), To(15), To(13), To(106)},
    {13, To(12), To(15), To(23), To(109)},
    {23, To(13), To(32), To(29), To(112)},
    {29, To(23), To(34), To(30), To(115)},
    {30, To(29), To(37), To(31), To(118)},
    {31, To(30), To(40), kStay, To(121)},
    {14, To(8), kStay, To(15), To(9)},
    {15, To(14), kStay, To(32), To(11)},
    {32, To(15), To(33), To(35), To(23)},
    {33, To(15), kStay, To(36), To(32)},
    {34, To(32), To(35), To(37), To(29)},
    {35, To(32), To(36), To(38), To(34)},
    {36, To(33), kStay, To(39), To(35)},
    {37, To(34), To(38), To(40), To(30)},
    {38, To(35), To(39), To(41), To(37)},
    {39, To(36), kStay, To(42), To(38)},
    {40, To(37), To(41), kStay, To(31)},
    {41, To(38), To(42), kStay, To(40)},
    {42, To(39), kStay, kStay, To(41)},
};

// Right from the last book column leads to the depth on the same screen row.
constexpr int16_t kDepthBesideBookRow[7] = {11, 12, 13, 23, 29, 30, 31};

int16_t Resolve(const Move& move, bool master, bool bookScreen) {
  if (master && move.ifMaster != kNoRule) return move.ifMaster;
  if (bookScreen && move.ifBookScreen != kNoRule) return move.ifBookScreen;
  return move.plain;
}

int16_t BookMove(int code, MenuKey key, bool master, bool bookScreen) {
  const int column = BookColumn(code), row = BookRow(code);
  const auto to = [](int target) { return static_cast<int16_t>(target); };
  switch (key) {
    case MenuKey::Up:
      if (row == 0) return bookScreen ? 26 : 28;
      return to(code - 3);
    case MenuKey::Right:
      if (column < 2) return to(code + 1);
      return master ? kDepthBesideBookRow[row] : 0;
    case MenuKey::Down:
      return row < 6 ? to(code + 3) : 0;
    case MenuKey::Left:
      return column > 0 ? to(code - 1) : 0;
  }
  return 0;
}

// ---- choosing -----------------------------------------------------------------

void CheckOnlyDepth(MenuSelection& s, int depth) {
  for (int d = 2; d <= 10; ++d) s.PlyChecked[d] = d == depth ? 1 : 0;
}

// Novice or Advanced: depth 2 is implied, so the depths and the thinking
// display are cleared.
void ChooseEasyLevel(MenuSelection& s, Settings& settings, bool advanced) {
  s.NoviceChecked = advanced ? 0 : 1;
  s.AdvancedChecked = advanced ? 1 : 0;
  s.MasterChecked = 0;
  CheckOnlyDepth(s, 0);
  s.ThinkingShownChecked = 0;
  s.ThinkingHiddenChecked = 0;
  settings.TimeLimit = kNoTimeLimit;
}

// Master starts at depth 3 with the thinking shown.
void ChooseMaster(MenuSelection& s, Settings& settings) {
  s.NoviceChecked = 0;
  s.AdvancedChecked = 0;
  s.MasterChecked = 1;
  CheckOnlyDepth(s, 3);
  s.ThinkingShownChecked = 1;
  s.ThinkingHiddenChecked = 0;
  settings.TimeLimit = kNoTimeLimit;
}

// The colours and the thinking display come in pairs that exclude each other.
void CheckOneOf(int16_t& chosen, int16_t& other) {
  chosen = 1;
  other = 0;
}

// What to do next: one request at a time.  Any of them, not only a new
// game, checks Master at depth 3 with the thinking hidden when no level is
// checked, so that the settings derived at Execute always have a level.
void ChooseNextStep(int code, MenuSelection& s, Settings& settings) {
  s.SetupChecked = code == 4 ? 1 : 0;
  settings.RestoreRequested = code == 24 ? 1 : 0;
  s.NewGameChecked = code == 5 ? 1 : 0;
  settings.BookEditorRequested = code == 25 ? 1 : 0;
  settings.FlashcardsRequested = code == 26 ? 1 : 0;
  if (s.NoviceChecked != 1 && s.AdvancedChecked != 1 && s.MasterChecked != 1) {
    s.MasterChecked = 1;
    CheckOnlyDepth(s, 3);
    s.ThinkingShownChecked = 0;
    s.ThinkingHiddenChecked = 1;
    settings.TimeLimit = kNoTimeLimit;
  }
}

void ChooseBook(Settings& settings, int16_t noBook, int16_t randomBook, int16_t number) {
  settings.NoBook = noBook;
  settings.RandomBook = randomBook;
  settings.BookNumber = number;
}

// The flag an item's check mark shows.
bool ItemChecked(const MenuItemInfo& item, const MenuSelection& s, const Settings& settings) {
  switch (item.code) {
    case 1: return s.NoviceChecked == 1;
    case 2: return s.AdvancedChecked == 1;
    case 3: return s.MasterChecked == 1;
    case 4: return s.SetupChecked == 1;
    case 24: return settings.RestoreRequested == 1;
    case 5: return s.NewGameChecked == 1;
    case 25: return settings.BookEditorRequested == 1;
    case 26: return settings.FlashcardsRequested == 1;
    case 6: return s.BlackChecked == 1;
    case 7: return s.WhiteChecked == 1;
    case 27: return settings.NoBook == 1;
    case 28: return settings.RandomBook == 1;
    case 14: return s.ThinkingShownChecked == 1;
    case 15: return s.ThinkingHiddenChecked == 1;
    default: break;
  }
  if (item.code >= 9 && item.code <= 31) return s.PlyChecked[static_cast<std::size_t>(item.value)] == 1;
  if (item.helpKind == HelpKind::Time) return settings.TimeLimit == static_cast<float>(item.value);
  if (IsBookItem(item.code)) return settings.BookNumber == item.code - 100;
  return false;
}

}  // namespace

std::span<const MenuItemInfo> FixedMenuItems() { return kFixedItems; }

bool IsBookItem(int code) { return code >= kFirstBookItem && code <= kLastBookItem; }

bool IsMenuItem(int code) {
  if (IsBookItem(code)) return true;
  for (const MenuItemInfo& item : kFixedItems) {
    if (item.code == code) return true;
  }
  return false;
}

MenuItemInfo MenuItemFor(int code) {
  for (const MenuItemInfo& item : kFixedItems) {
    if (item.code == code) return item;
  }
  if (!IsBookItem(code)) throw std::out_of_range("no menu item " + std::to_string(code));
  const int x = 55 * BookColumn(code), y = 14 * BookRow(code);
  MenuItemInfo book;
  book.code = static_cast<int16_t>(code);
  book.caption = kBookCaptions[code - kFirstBookItem];
  book.box = {105 + x, 210 + y, 142 + x, 223 + y};
  book.checkMark = {143 + x, 210 + y};
  book.helpKind = HelpKind::Book;
  book.value = code - 100;
  return book;
}

int ScaleY(int y, bool cga) {
  if (!cga) return y;
  return static_cast<int>(std::nearbyint(y * 57 / 100.0));
}

FormBox ScaleBox(FormBox box, bool cga) {
  return {box.x1, ScaleY(box.y1, cga), box.x2, ScaleY(box.y2, cga)};
}

std::string HelpLine(int code, const BookNames& names, const MenuSelection& selection) {
  const MenuItemInfo item = MenuItemFor(code);
  switch (item.helpKind) {
    case HelpKind::Text:
      return std::string(item.help);
    case HelpKind::Depth: {
      std::string word(item.help);
      word.resize(7, ' ');
      return std::string(kDepthLineStart) + word + std::string(kDepthLineEnd);
    }
    case HelpKind::Time:
      return std::string(kTimeLine);
    case HelpKind::Book: {
      // The group is the White check mark itself.  The file may hold any
      // number there; anything but 1 reads as the first group rather than
      // indexing past the two.
      const std::size_t group = selection.WhiteChecked == 1 ? 1 : 0;
      const std::string& title = names[group][static_cast<std::size_t>(item.value)];
      return std::string(kBookLineStart) + FitTitle(title) + std::string(kBookLineEnd);
    }
  }
  return {};
}

int16_t MenuTarget(int code, MenuKey key, const MenuSelection& selection, const Settings& settings) {
  const bool master = selection.MasterChecked == 1;
  const bool bookScreen = settings.BookEditorRequested == 1 || settings.FlashcardsRequested == 1;
  if (IsBookItem(code)) return BookMove(code, key, master, bookScreen);
  for (const NavigationRow& row : kNavigation) {
    if (row.code != code) continue;
    switch (key) {
      case MenuKey::Up: return Resolve(row.up, master, bookScreen);
      case MenuKey::Right: return Resolve(row.right, master, bookScreen);
      case MenuKey::Down: return Resolve(row.down, master, bookScreen);
      case MenuKey::Left: return Resolve(row.left, master, bookScreen);
    }
  }
  return 0;
}

void ChooseItem(int code, MenuSelection& s, Settings& settings) {
  const MenuItemInfo item = MenuItemFor(code);
  switch (code) {
    case 1: return ChooseEasyLevel(s, settings, false);
    case 2: return ChooseEasyLevel(s, settings, true);
    case 3: return ChooseMaster(s, settings);
    case 4: case 24: case 5: case 25: case 26:
      return ChooseNextStep(code, s, settings);
    case 6: return CheckOneOf(s.BlackChecked, s.WhiteChecked);
    case 7: return CheckOneOf(s.WhiteChecked, s.BlackChecked);
    case 14: return CheckOneOf(s.ThinkingShownChecked, s.ThinkingHiddenChecked);
    case 15: return CheckOneOf(s.ThinkingHiddenChecked, s.ThinkingShownChecked);
    case 27: return ChooseBook(settings, 1, 0, 0);
    case 28: return ChooseBook(settings, 0, 1, 0);
    default: break;
  }
  if (IsBookItem(code)) return ChooseBook(settings, 0, 0, static_cast<int16_t>(item.value));
  if (item.helpKind == HelpKind::Time) {
    settings.TimeLimit = static_cast<float>(item.value);
    return;
  }
  if (code >= 9 && code <= 31) {
    // A depth is a Master setting; the level itself is left as it is.
    CheckOnlyDepth(s, item.value);
    settings.TimeLimit = kNoTimeLimit;
  }
}

std::array<CheckMark, kCheckMarkCount> CheckMarks(const MenuSelection& selection, const Settings& settings) {
  // The flags in their drawing order, then the time limits, then the books.
  constexpr int16_t kFlagOrder[23] = {1, 2, 3, 4, 24, 5, 25, 26, 6, 7, 9, 10, 11, 12, 13, 23, 29, 30, 31, 27, 28, 14, 15};
  constexpr int16_t kTimeOrder[11] = {32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42};
  std::array<CheckMark, kCheckMarkCount> marks{};
  std::size_t n = 0;
  const auto add = [&](int code) {
    const MenuItemInfo item = MenuItemFor(code);
    marks[n++] = {item.checkMark, ItemChecked(item, selection, settings)};
  };
  for (int16_t code : kFlagOrder) add(code);
  marks[n++] = {kNoTimeLimitMark, settings.TimeLimit == kNoTimeLimit};
  for (int16_t code : kTimeOrder) add(code);
  for (int code = kFirstBookItem; code <= kLastBookItem; ++code) add(code);
  return marks;
}

}  // namespace oxa6
