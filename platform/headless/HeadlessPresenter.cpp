#include "platform/headless/HeadlessPresenter.h"

namespace oxa6 {

namespace {

class HeadlessPresenter final : public Presenter {
 public:
  void Pump(std::deque<TypedKey>&) override {}
  void Wait(int) override {}
  void Show(const Screen&) override {}
  void Beep() override {}
  bool Closed() const override { return false; }
};

}  // namespace

std::unique_ptr<Presenter> MakeHeadlessPresenter() { return std::make_unique<HeadlessPresenter>(); }

}  // namespace oxa6
