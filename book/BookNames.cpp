#include "book/BookNames.h"

namespace oxa6 {

std::string FitTitle(std::string_view text) {
  std::string title(text.substr(0, kBookTitleLength));
  title.resize(kBookTitleLength, ' ');
  return title;
}

BookNames ParseBookNames(std::string_view text) {
  BookNames names;
  std::size_t pos = 0;
  for (int group = 0; group < 2; ++group) {
    names[group][0].clear();
    for (int number = 1; number <= kBooksPerColour; ++number) {
      std::string_view line;
      if (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        line = text.substr(pos, end - pos);
        pos = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      }
      names[group][number] = FitTitle(line);
    }
  }
  return names;
}

std::string FormatBookNames(const BookNames& names) {
  std::string text;
  for (int group = 0; group < 2; ++group) {
    for (int number = 1; number <= kBooksPerColour; ++number) {
      text += FitTitle(names[group][number]);
      text += "\r\n";
    }
  }
  return text;
}

}  // namespace oxa6
