// A platform that hands every call on to another one: a test keyboard
// derives from it and overrides only what it does itself.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Platform.h"

namespace oxa6::testing {

class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(std::unique_ptr<Platform> inner) : inner_(std::move(inner)) {}

  Screen& Display() override { return inner_->Display(); }
  Files& Folder() override { return inner_->Folder(); }
  void BindFunctionKey(int number, std::string_view text) override { inner_->BindFunctionKey(number, text); }
  std::string ReadKey() override { return inner_->ReadKey(); }
  std::string PollKey() override { return inner_->PollKey(); }
  std::string LineInput(std::string_view prompt, int maxLength) override {
    return inner_->LineInput(prompt, maxLength);
  }
  void Beep() override { inner_->Beep(); }
  std::string TimeText() override { return inner_->TimeText(); }
  uint32_t ClockSeed() override { return inner_->ClockSeed(); }
  void Randomize(uint32_t seed) override { inner_->Randomize(seed); }
  float Rnd() override { return inner_->Rnd(); }
  std::optional<int> SpeedOverride() const override { return inner_->SpeedOverride(); }
  void WriteExitOutputs() override { inner_->WriteExitOutputs(); }
  void Present() override { inner_->Present(); }

 protected:
  std::unique_ptr<Platform> inner_;
};

}  // namespace oxa6::testing
