#include "platform/Keyboard.h"

#include "platform/Keys.h"

namespace oxa6 {

void BindKey(FunctionKeyBindings& bindings, int number, std::string_view text) {
  if (number < 1 || number > 8) return;
  bindings.text[static_cast<std::size_t>(number - 1)] = std::string(text);
}

std::string DeliverKey(const FunctionKeyBindings& bindings, const TypedKey& key, std::string& pending) {
  if (key.functionKey == 0) return key.code;
  const std::string& text = bindings.text[static_cast<std::size_t>(key.functionKey - 1)];
  if (text.empty()) return keys::Extended(static_cast<char>(58 + key.functionKey));
  pending += text.substr(1);
  return text.substr(0, 1);
}

std::string TakePending(std::string& pending) {
  std::string key = pending.substr(0, 1);
  pending.erase(0, 1);
  return key;
}

}  // namespace oxa6
