// The menu's rules without the screen: where each arrow key leads, what
// choosing each item changes, and which check marks are drawn where.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "options/MenuItems.h"
#include "options/ParameterFile.h"
#include "tests/options/OptionsMenuCases.h"

namespace oxa6 {
namespace {

using testing::kMenuMoves;
using testing::MenuMoves;
using testing::MenuTargets;

// The four states of the navigation conditions.  The book-screen state is
// made once with the editor and once with the flashcards, so both count.
struct NavigationState {
  const char* name;
  bool master;
  int editor, flashcards;
  int16_t MenuTargets::*target;
};
constexpr NavigationState kStates[] = {
    {"neither", false, 0, 0, &MenuTargets::neither},
    {"editor", false, 1, 0, &MenuTargets::bookScreen},
    {"flashcards", false, 0, 1, &MenuTargets::bookScreen},
    {"master", true, 0, 0, &MenuTargets::master},
    {"master and editor", true, 1, 0, &MenuTargets::both},
    {"master and flashcards", true, 0, 1, &MenuTargets::both},
};

TEST(MenuNavigation, EveryItemEveryKeyEveryState) {
  const std::pair<MenuKey, MenuTargets MenuMoves::*> keys[] = {{MenuKey::Up, &MenuMoves::up},
                                                               {MenuKey::Right, &MenuMoves::right},
                                                               {MenuKey::Down, &MenuMoves::down},
                                                               {MenuKey::Left, &MenuMoves::left}};
  const char* keyNames[] = {"Up", "Right", "Down", "Left"};
  std::set<int> covered;
  for (const MenuMoves& moves : kMenuMoves) {
    covered.insert(moves.code);
    for (const NavigationState& state : kStates) {
      MenuSelection selection;
      selection.MasterChecked = state.master ? 1 : 0;
      Settings settings;
      settings.BookEditorRequested = static_cast<int16_t>(state.editor);
      settings.FlashcardsRequested = static_cast<int16_t>(state.flashcards);
      for (std::size_t k = 0; k < 4; ++k) {
        const int16_t expected = (moves.*keys[k].second).*state.target;
        EXPECT_EQ(MenuTarget(moves.code, keys[k].first, selection, settings), expected)
            << "item " << moves.code << ", " << keyNames[k] << ", " << state.name;
      }
    }
  }
  // Every item has its row: 35 items and 21 books.
  EXPECT_EQ(covered.size(), 56u);
  for (int code : covered) EXPECT_TRUE(IsMenuItem(code)) << code;
}

TEST(MenuNavigation, ConditionsAreExactlyOne) {
  // A flag that holds 2 (the file is not range-checked) is not "checked".
  MenuSelection selection;
  selection.MasterChecked = 2;
  Settings settings;
  settings.BookEditorRequested = 2;
  EXPECT_EQ(MenuTarget(26, MenuKey::Down, selection, settings), 27);
  EXPECT_EQ(MenuTarget(4, MenuKey::Left, selection, settings), 1);
}

// ---- choosing -------------------------------------------------------------------

// A state with something in every field, so that a choice that touches too
// much shows up.
struct MenuState {
  MenuSelection selection;
  Settings settings;
};

MenuState BusyMaster() {
  MenuState s;
  s.selection.MasterChecked = 1;
  s.selection.SetupChecked = 1;
  s.selection.WhiteChecked = 1;
  s.selection.PlyChecked[5] = 1;
  s.selection.ThinkingShownChecked = 1;
  s.settings.Reserved1 = 3;
  s.settings.Reserved2 = -4;
  s.settings.BookNumber = 7;
  s.settings.TimeLimit = 600;
  return s;
}

MenuState NoLevel() {
  MenuState s;
  s.selection.NewGameChecked = 1;
  s.selection.BlackChecked = 1;
  s.selection.PlyChecked[6] = 1;
  s.selection.ThinkingShownChecked = 1;
  s.settings.RandomBook = 1;
  s.settings.TimeLimit = 1800;
  return s;
}

// Novice with the thinking hidden, as the menu leaves it.
MenuState NoviceHidden() {
  MenuState s = NoLevel();
  s.selection.NoviceChecked = 1;
  s.selection.ThinkingShownChecked = 0;
  s.selection.ThinkingHiddenChecked = 1;
  return s;
}

struct ChoiceCase {
  const char* name;
  int code;
  MenuState (*start)();
  std::function<void(MenuSelection&, Settings&)> change;
};

void OnlyDepth(MenuSelection& s, int depth) {
  for (int d = 2; d <= 10; ++d) s.PlyChecked[d] = d == depth ? 1 : 0;
}

// Master at depth 3 with the thinking hidden: what a request does when no
// level is checked.
void DefaultLevel(MenuSelection& s, Settings& t) {
  s.MasterChecked = 1;
  OnlyDepth(s, 3);
  s.ThinkingShownChecked = 0;
  s.ThinkingHiddenChecked = 1;
  t.TimeLimit = 90000;
}

void OnlyRequest(MenuSelection& s, Settings& t, int code) {
  s.SetupChecked = code == 4;
  t.RestoreRequested = code == 24;
  s.NewGameChecked = code == 5;
  t.BookEditorRequested = code == 25;
  t.FlashcardsRequested = code == 26;
}

std::vector<ChoiceCase> ChoiceCases() {
  std::vector<ChoiceCase> cases = {
      {"Novice", 1, BusyMaster,
       [](MenuSelection& s, Settings& t) {
         s.NoviceChecked = 1;
         s.MasterChecked = 0;
         OnlyDepth(s, 0);
         s.ThinkingShownChecked = 0;
         t.TimeLimit = 90000;
       }},
      {"Advanced", 2, BusyMaster,
       [](MenuSelection& s, Settings& t) {
         s.AdvancedChecked = 1;
         s.MasterChecked = 0;
         OnlyDepth(s, 0);
         s.ThinkingShownChecked = 0;
         t.TimeLimit = 90000;
       }},
      {"AdvancedAfterNovice", 2, NoviceHidden,
       [](MenuSelection& s, Settings& t) {
         s.NoviceChecked = 0;
         s.AdvancedChecked = 1;
         OnlyDepth(s, 0);
         s.ThinkingHiddenChecked = 0;
         t.TimeLimit = 90000;
       }},
      {"Master", 3, NoLevel,
       [](MenuSelection& s, Settings& t) {
         s.MasterChecked = 1;
         OnlyDepth(s, 3);
         t.TimeLimit = 90000;
       }},
      {"MasterAfterNovice", 3, NoviceHidden,
       [](MenuSelection& s, Settings& t) {
         s.NoviceChecked = 0;
         s.MasterChecked = 1;
         OnlyDepth(s, 3);
         s.ThinkingShownChecked = 1;
         s.ThinkingHiddenChecked = 0;
         t.TimeLimit = 90000;
       }},
      {"Black", 6, BusyMaster, [](MenuSelection& s, Settings&) {
         s.BlackChecked = 1;
         s.WhiteChecked = 0;
       }},
      {"White", 7, NoLevel, [](MenuSelection& s, Settings&) {
         s.BlackChecked = 0;
         s.WhiteChecked = 1;
       }},
      {"ThinkingShown", 14,
       [] {
         MenuState s = BusyMaster();
         s.selection.ThinkingShownChecked = 0;
         s.selection.ThinkingHiddenChecked = 1;
         return s;
       },
       [](MenuSelection& s, Settings&) {
         s.ThinkingShownChecked = 1;
         s.ThinkingHiddenChecked = 0;
       }},
      {"ThinkingHidden", 15, BusyMaster, [](MenuSelection& s, Settings&) {
         s.ThinkingShownChecked = 0;
         s.ThinkingHiddenChecked = 1;
       }},
      {"NoBook", 27, BusyMaster, [](MenuSelection&, Settings& t) {
         t.NoBook = 1;
         t.BookNumber = 0;
       }},
      {"RandomBook", 28, BusyMaster, [](MenuSelection&, Settings& t) {
         t.RandomBook = 1;
         t.BookNumber = 0;
       }},
      {"NoBookAfterRandom", 27, NoLevel, [](MenuSelection&, Settings& t) {
         t.NoBook = 1;
         t.RandomBook = 0;
       }},
  };
  // What to do next: with a level checked only the requests change; with
  // none, each of them brings in the default level.
  const std::pair<int, const char*> requests[] = {
      {4, "Setup"}, {24, "Restore"}, {5, "NewGame"}, {25, "BookEditor"}, {26, "Flashcards"}};
  for (const auto& [code, name] : requests) {
    cases.push_back({name, code, BusyMaster, [code = code](MenuSelection& s, Settings& t) { OnlyRequest(s, t, code); }});
    cases.push_back({name, code, NoLevel, [code = code](MenuSelection& s, Settings& t) {
                       OnlyRequest(s, t, code);
                       DefaultLevel(s, t);
                     }});
  }
  // The depths: the level stays, the time limit goes.
  const std::pair<int, int> depths[] = {{9, 2},  {10, 3}, {11, 4}, {12, 5}, {13, 6},
                                        {23, 7}, {29, 8}, {30, 9}, {31, 10}};
  for (const auto& [code, depth] : depths) {
    for (MenuState (*start)() : {BusyMaster, NoLevel}) {
      cases.push_back({"Depth", code, start, [depth = depth](MenuSelection& s, Settings& t) {
                         OnlyDepth(s, depth);
                         t.TimeLimit = 90000;
                       }});
    }
  }
  const std::pair<int, float> times[] = {{32, 300},  {33, 600},  {34, 900},  {35, 1200}, {36, 1500}, {37, 1800},
                                         {38, 2400}, {39, 3000}, {40, 3600}, {41, 4500}, {42, 5400}};
  for (const auto& [code, seconds] : times) {
    cases.push_back({"Time", code, BusyMaster, [seconds = seconds](MenuSelection&, Settings& t) { t.TimeLimit = seconds; }});
  }
  for (int book = 1; book <= 21; ++book) {
    cases.push_back({"Book", 100 + book, NoLevel, [book](MenuSelection&, Settings& t) {
                       t.RandomBook = 0;
                       t.BookNumber = static_cast<int16_t>(book);
                     }});
  }
  return cases;
}

TEST(MenuChoice, EachItemChangesItsFlagsAndNothingElse) {
  std::set<int> covered;
  for (const ChoiceCase& c : ChoiceCases()) {
    covered.insert(c.code);
    MenuState chosen = c.start();
    MenuState expected = c.start();
    c.change(expected.selection, expected.settings);
    ChooseItem(c.code, chosen.selection, chosen.settings);
    // The file line holds all 18 check marks and all stored fields.
    EXPECT_EQ(ParameterLine(chosen.selection, chosen.settings), ParameterLine(expected.selection, expected.settings))
        << c.name << " (item " << c.code << ")";
  }
  EXPECT_EQ(covered.size(), 55u) << "every item but Execute";
}

TEST(MenuChoice, NewGameWithNoLevelPlaysMasterThreeWithTheThinkingHidden) {
  MenuState s = NoLevel();
  ChooseItem(5, s.selection, s.settings);
  DeriveSettings(s.selection, s.settings);
  EXPECT_EQ(s.settings.MasterLevel, 1);
  EXPECT_EQ(s.settings.SearchDepth, 3);
  EXPECT_EQ(s.settings.EndgameEmpties, 10);
  EXPECT_EQ(s.settings.ShowThinking, 0);
  EXPECT_EQ(s.settings.TimeLimit, 90000.0f);
}

// ---- check marks ------------------------------------------------------------------

TEST(MenuCheckMarks, PositionsInDrawingOrder) {
  MenuSelection selection;
  Settings settings;
  const auto marks = CheckMarks(selection, settings);
  const FormPoint expected[] = {
      // levels, requests, colours
      {191, 70}, {191, 98}, {191, 126}, {316, 70}, {316, 84}, {316, 98}, {316, 112}, {316, 126},
      {510, 70}, {510, 98},
      // depths 2 to 10
      {360, 182}, {360, 196}, {360, 210}, {360, 224}, {360, 238}, {360, 252}, {360, 266}, {360, 280}, {360, 294},
      // no book, random, thinking shown and hidden
      {260, 182}, {260, 196}, {510, 196}, {510, 210},
      // no limit, then 5 to 90 minutes
      {431, 252}, {468, 252}, {506, 252}, {431, 266}, {468, 266}, {506, 266}, {431, 280}, {468, 280}, {506, 280},
      {431, 294}, {468, 294}, {506, 294},
      // books 1 to 21
      {143, 210}, {198, 210}, {253, 210}, {143, 224}, {198, 224}, {253, 224}, {143, 238}, {198, 238}, {253, 238},
      {143, 252}, {198, 252}, {253, 252}, {143, 266}, {198, 266}, {253, 266}, {143, 280}, {198, 280}, {253, 280},
      {143, 294}, {198, 294}, {253, 294}};
  ASSERT_EQ(marks.size(), std::size(expected));
  for (std::size_t k = 0; k < marks.size(); ++k) {
    EXPECT_EQ(marks[k].at.x, expected[k].x) << k;
    EXPECT_EQ(marks[k].at.y, expected[k].y) << k;
  }
}

TEST(MenuCheckMarks, WhichAreChecked) {
  struct Case {
    const char* name;
    void (*set)(MenuSelection&, Settings&);
    std::set<std::size_t> checked;  // indices in drawing order
  };
  const Case cases[] = {
      {"nothing, no limit", [](MenuSelection&, Settings&) {}, {23}},
      {"the example file",
       [](MenuSelection& s, Settings& t) {
         s.MasterChecked = 1;
         s.NewGameChecked = 1;
         s.BlackChecked = 1;
         s.PlyChecked[3] = 1;
         s.ThinkingShownChecked = 1;
         t.RandomBook = 1;
       },
       {2, 5, 8, 11, 20, 21, 23}},
      {"requests, white, depth 10, hidden, no book",
       [](MenuSelection& s, Settings& t) {
         s.SetupChecked = 1;
         s.WhiteChecked = 1;
         s.PlyChecked[10] = 1;
         s.ThinkingHiddenChecked = 1;
         t.RestoreRequested = 1;
         t.BookEditorRequested = 1;
         t.FlashcardsRequested = 1;
         t.NoBook = 1;
       },
       {3, 4, 6, 7, 9, 18, 19, 22, 23}},
      {"90 minutes and book 21",
       [](MenuSelection& s, Settings& t) {
         s.NoviceChecked = 1;
         s.AdvancedChecked = 1;
         t.TimeLimit = 5400;
         t.BookNumber = 21;
       },
       {0, 1, 34, 55}},
      {"5 minutes and book 1", [](MenuSelection&, Settings& t) {
         t.TimeLimit = 300;
         t.BookNumber = 1;
       }, {24, 35}},
      // Not one of the menu's values: no time check mark at all.
      {"437.5 seconds", [](MenuSelection&, Settings& t) { t.TimeLimit = 437.5f; }, {}},
      // Only a 1 is a check mark.
      {"a 2 in the file", [](MenuSelection& s, Settings& t) {
         s.MasterChecked = 2;
         t.NoBook = 2;
         t.TimeLimit = 299.5f;
       }, {}},
  };
  for (const Case& c : cases) {
    MenuSelection selection;
    Settings settings;
    c.set(selection, settings);
    const auto marks = CheckMarks(selection, settings);
    for (std::size_t k = 0; k < marks.size(); ++k) {
      EXPECT_EQ(marks[k].checked, c.checked.count(k) == 1) << c.name << ", mark " << k;
    }
  }
}

TEST(MenuItems, BoxesAndCheckMarksOfTheBookGrid) {
  // Book k at column (k - 1) mod 3 and row (k - 1) div 3.
  const MenuItemInfo first = MenuItemFor(101);
  EXPECT_EQ(first.box.x1, 105);
  EXPECT_EQ(first.box.y1, 210);
  EXPECT_EQ(first.box.x2, 142);
  EXPECT_EQ(first.box.y2, 223);
  const MenuItemInfo last = MenuItemFor(121);
  EXPECT_EQ(last.box.x1, 215);
  EXPECT_EQ(last.box.y1, 294);
  EXPECT_EQ(last.box.x2, 252);
  EXPECT_EQ(last.box.y2, 307);
  const MenuItemInfo eight = MenuItemFor(108);
  EXPECT_EQ(eight.box.x1, 160);
  EXPECT_EQ(eight.box.y1, 238);
  EXPECT_EQ(eight.checkMark.x, 198);
  EXPECT_EQ(eight.checkMark.y, 238);
  EXPECT_FALSE(MenuItemFor(kExecuteItem).hasCheckMark);
  for (int code : {0, 16, 22, 43, 100, 122}) {
    EXPECT_FALSE(IsMenuItem(code)) << code;
    EXPECT_THROW(MenuItemFor(code), std::out_of_range) << code;
  }
}

TEST(MenuItems, CgaScaleGoesToTheNearestPixel) {
  // 0.57 of the EGA y: 70 -> 39.9, 83 -> 47.31, 125 -> 71.25, 94 -> 53.58.
  const std::pair<int, int> cases[] = {{70, 40}, {83, 47}, {125, 71}, {126, 72}, {94, 54},
                                       {28, 16}, {321, 183}, {307, 175}, {0, 0}};
  for (const auto& [ega, cga] : cases) {
    EXPECT_EQ(ScaleY(ega, true), cga) << ega;
    EXPECT_EQ(ScaleY(ega, false), ega) << ega;
  }
}

}  // namespace
}  // namespace oxa6
