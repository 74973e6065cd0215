// The items of the options menu: where each box and check mark stands on the
// form, what its help line says, where the arrow keys lead from it and what
// choosing it changes.  Pixels are those of the 640 x 350 EGA screen; the CGA
// form is the same with every y scaled by 0.57 (ScaleY).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "book/BookNames.h"
#include "options/Settings.h"

namespace oxa6 {

constexpr int16_t kNoviceItem = 1;
constexpr int16_t kMasterItem = 3;
constexpr int16_t kNewGameItem = 5;
constexpr int16_t kBlackItem = 6;
constexpr int16_t kWhiteItem = 7;
constexpr int16_t kExecuteItem = 8;
constexpr int16_t kFirstBookItem = 101;  // book k is item 100 + k
constexpr int16_t kLastBookItem = 121;

struct FormPoint {
  int x = 0, y = 0;
};

// The rectangle the highlight inverts, corners included.
struct FormBox {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// What an item's help line is made of.
enum class HelpKind {
  Text,   // `help` as it stands
  Depth,  // the depth line around the word in `help`
  Time,   // the time-limit line
  Book,   // the title of the book
};

struct MenuItemInfo {
  int16_t code = 0;
  std::string_view caption;  // what the form's artwork prints in the box
  FormBox box;
  bool hasCheckMark = true;  // Execute has none
  FormPoint checkMark;       // top-left corner of the check mark
  HelpKind helpKind = HelpKind::Text;
  std::string_view help;
  int value = 0;  // the depth of a depth item, the seconds of a time item
};

// The 35 items other than the books, in the order of the form's columns.
std::span<const MenuItemInfo> FixedMenuItems();

// Any item, the 21 books included (caption "1" .. "21").  A code that is no
// item throws std::out_of_range.
MenuItemInfo MenuItemFor(int code);
bool IsMenuItem(int code);
bool IsBookItem(int code);

// The y of the CGA form for a y of the EGA form: 0.57 times as far down, to
// the nearest pixel.
int ScaleY(int y, bool cga);
FormBox ScaleBox(FormBox box, bool cga);

// The time limit without a limit has a check mark of its own but no item.
inline constexpr FormPoint kNoTimeLimitMark = {431, 252};

// The text printed on row 25 for the item.  Book titles come from the group of
// the colour the computer plays: the second group when White is checked.
std::string HelpLine(int code, const BookNames& names, const MenuSelection& selection);

enum class MenuKey { Up, Right, Down, Left };

// The item an arrow key moves the highlight to from `code`, or 0 when it
// stays.  Some moves depend on Master being checked and on the book editor
// or the flashcards being requested.
int16_t MenuTarget(int code, MenuKey key, const MenuSelection& selection, const Settings& settings);

// What choosing an item (any but Execute) changes in the check marks, the
// requests, the book choice and the time limit.
void ChooseItem(int code, MenuSelection& selection, Settings& settings);

// One check-mark position and whether it shows the check mark (else the
// blank), in the order they are drawn: the flags of the items, the twelve time
// limits (no limit first), the 21 books.
struct CheckMark {
  FormPoint at;
  bool checked = false;
};
inline constexpr std::size_t kCheckMarkCount = 23 + 12 + 21;
std::array<CheckMark, kCheckMarkCount> CheckMarks(const MenuSelection& selection, const Settings& settings);

}  // namespace oxa6
