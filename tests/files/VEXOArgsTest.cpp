#include <vexobase/files/VEXOArgs.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Writable copies of texts, as argv and option lists are handed to main.
class Texts {
public:
  Texts(std::initializer_list<const char*> texts) {
    for (const char* text : texts)
      storage_.emplace_back(text, text + std::char_traits<char>::length(text) + 1);
    for (std::vector<char>& text : storage_)
      pointers_.push_back(text.data());
  }
  int count() const { return static_cast<int>(pointers_.size()); }
  char** data() { return pointers_.data(); }

private:
  std::vector<std::vector<char>> storage_;
  std::vector<char*> pointers_;
};

std::string text(const char* s) { return s != nullptr ? s : "<null>"; }

// One step of a walk and what it should answer. The index starts at 7 in
// every step, so 7 shows that it was left alone.
struct Step {
  enum Kind { Option, OptionArgument, NextArg } kind;
  bool answer;
  int index;          // Option: the index written
  const char* result; // OptionArgument, NextArg: the text handed out
};

Step option(int index) { return {Step::Option, true, index, nullptr}; }
Step noOption(int index) { return {Step::Option, false, index, nullptr}; }
Step argument(const char* value) { return {Step::OptionArgument, value != nullptr, 0, value}; }
Step next(const char* value) { return {Step::NextArg, value != nullptr, 0, value}; }

struct Walk {
  const char* title;
  Texts argv;
  Texts names;
  std::vector<Step> steps;
};

TEST(VEXOArgs, WalksOptionsClustersAndTheirArguments) {
  Walk walks[] = {
      {"options with a plain argument between them",
       {"prog", "-v", "file1", "-o", "out"},
       {"v", "o"},
       {option(0), option(1), argument("out"), noOption(7), next(nullptr)}},
      {"a cluster gives each letter from one argument",
       {"prog", "-vo"},
       {"v", "o"},
       {option(0), option(1), noOption(7)}},
      {"a letter that takes an argument ends its cluster",
       {"prog", "-vo", "out", "-x"},
       {"v", "o:", "x"},
       {option(0), option(1), argument("out"), option(2), noOption(7)}},
      {"an unknown letter in a cluster",
       {"prog", "-vq", "-v"},
       {"v"},
       {option(0), noOption(-1), option(0), noOption(7)}},
      {"the text after the dash selects the first name it begins",
       {"prog", "-ver", "-o", "-verbose"},
       {"verbose", "output", "v"},
       {option(0), option(1), option(0)}},
      {"plain arguments after the last option",
       {"prog", "-v", "a", "b"},
       {"v"},
       {option(0), noOption(-1), next("a"), next("b"), next(nullptr)}},
      {"an unknown option and a lone dash are no options",
       {"prog", "-z", "-", "-v"},
       {"v"},
       {option(0), noOption(7)}},
      {"an option argument must not begin with a dash",
       {"prog", "-o", "-v"},
       {"o", "v"},
       {option(0), argument(nullptr), option(1), argument(nullptr)}},
      {"no arguments at all", {"prog"}, {"v"}, {noOption(7), argument(nullptr), next(nullptr)}},
  };
  for (Walk& walk : walks) {
    SCOPED_TRACE(walk.title);
    VEXOArgs args(walk.argv.count(), walk.argv.data());
    for (std::size_t i = 0; i < walk.steps.size(); ++i) {
      SCOPED_TRACE(i);
      const Step& step = walk.steps[i];
      switch (step.kind) {
      case Step::Option: {
        int index = 7;
        EXPECT_EQ(args.GetNextOption(walk.names.count(), walk.names.data(), &index), step.answer);
        EXPECT_EQ(index, step.index);
        break;
      }
      case Step::OptionArgument: {
        char* value = nullptr;
        EXPECT_EQ(args.GetOptionArgument(&value), step.answer);
        EXPECT_EQ(text(value), text(step.result));
        break;
      }
      case Step::NextArg:
        EXPECT_EQ(text(args.GetNextArg()), text(step.result));
        break;
      }
    }
  }
}

TEST(VEXOArgs, ShiftMovesOnePastTheLastArgumentAndNoFurther) {
  Texts argv{"prog", "a", "b"};
  VEXOArgs args(argv.count(), argv.data());
  EXPECT_TRUE(args.Shift());
  EXPECT_TRUE(args.Shift());
  EXPECT_FALSE(args.Shift());
  EXPECT_FALSE(args.Shift());
  EXPECT_EQ(args.GetNextArg(), nullptr);
  char* value = nullptr;
  EXPECT_FALSE(args.GetOptionArgument(&value));

  Texts one{"prog", "a"};
  VEXOArgs shifted(one.count(), one.data());
  EXPECT_TRUE(shifted.Shift());
  EXPECT_EQ(shifted.GetNextArg(), nullptr);
}

TEST(VEXOArgs, EmptyArgumentVectorsHaveNoArguments) {
  VEXOArgs none(0, nullptr);
  EXPECT_EQ(none.GetNextArg(), nullptr);
  EXPECT_FALSE(none.Shift());
  int index = 3;
  Texts names{"v"};
  EXPECT_FALSE(none.GetNextOption(names.count(), names.data(), &index));
}

} // namespace
