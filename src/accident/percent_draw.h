#pragma once

#include <random>

namespace kandrel {

// Where damage rolls get their chance: a whole number from 0 to 99. Tests script the numbers.
class PercentDraw {
 public:
  virtual ~PercentDraw() = default;
  virtual int draw() = 0;
};

// The program's draw: a generator seeded once from the clock.
class ClockSeededPercentDraw final : public PercentDraw {
 public:
  ClockSeededPercentDraw();
  int draw() override;

 private:
  std::mt19937 generator_;
  std::uniform_int_distribution<int> percent_{0, 99};
};

}  // namespace kandrel
