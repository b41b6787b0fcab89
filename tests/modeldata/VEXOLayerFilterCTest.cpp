/*
 * Exercises a layer filter that holds a name, a list of layer numbers, a current flag and a kind,
 * read through getters that return a result and write an output argument. Two helpers turn the
 * name and layer getters into plain values, so the tests can compare the state left by a
 * constructor, Set, a single setter or a copy. A refused Set must leave the old state whole, and a
 * constructor given the same arguments falls back to the default state. Each test builds its own
 * filters, so the tests can run in any order.
 */
#include <vexobase/modeldata/VEXOLayerFilterC.h>

#include <gtest/gtest.h>

#include <vector>

#include <vexobase/text/VEXOString.h>

namespace {

using Filter = VEXOLayerFilterC;

// Walks the indices 0 to count - 1 and checks every call on the way. A count still at -1 after a
// failed GetNumLayers gives an empty loop and so an empty list.
std::vector<int> layersOf(const Filter& filter) {
  int count = -1;
  EXPECT_EQ(filter.GetNumLayers(count), VEXO_RESULT_SUCCESS);
  std::vector<int> layers;
  for (int i = 0; i < count; ++i) {
    int layer = -1;
    EXPECT_EQ(filter.GetLayerAt(i, layer), VEXO_RESULT_SUCCESS);
    layers.push_back(layer);
  }
  return layers;
}

// The name, or "<none>" when GetName fails (and leaves its output).
std::string nameOf(const Filter& filter) {
  VEXOString name("<none>");
  const VEXOResult result = filter.GetName(name);
  EXPECT_EQ(result == VEXO_RESULT_SUCCESS, name != VEXOString("<none>"));
  return name.toUTF8();
}

TEST(VEXOLayerFilterCTest, DefaultFilter) {
  const Filter filter;
  EXPECT_EQ(nameOf(filter), "<none>");
  EXPECT_TRUE(layersOf(filter).empty());
  // The outputs start at the opposite of the expected answer, so a getter that reported success
  // without writing would be noticed.
  bool current = true;
  EXPECT_EQ(filter.IsCurrent(current), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(current);
  Filter::eLayerFilterType kind = Filter::eALLLayerFilter;
  EXPECT_EQ(filter.GetLayerFilterType(kind), VEXO_RESULT_SUCCESS);
  // Compares with the bare number, which pins the numeric value of the default kind and not just
  // an enumerator.
  EXPECT_EQ(kind, 2);
  bool all = true;
  EXPECT_EQ(filter.IsALLLayerFilter(all), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(all);
}

TEST(VEXOLayerFilterCTest, SetTakesCountAndArrayOnlyTogether) {
  const int three[] = {7, 3, 9};
  struct Case {
    int count;
    const int* layers;
    bool accepted;
  };
  // Zero goes only with a null array and a positive count only with a real one. A negative count
  // is refused with or without an array.
  const Case cases[] = {
      {0, nullptr, true}, {3, three, true},     {3, nullptr, false},
      {0, three, false},  {-1, nullptr, false}, {-2, three, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << (c.layers ? " with" : " without") << " an array");
    // Starts with the first two of the three layers, 7 and 3, and with a name and flag that differ
    // from the new ones, so a refused Set that had changed some of them would show.
    Filter filter(2, three, VEXOString("old"), false, Filter::eDefaultLayerFilter);
    const VEXOResult result = filter.Set(c.count, c.layers, VEXOString("new"), true, Filter::eALLLayerFilter);
    bool current = false;
    filter.IsCurrent(current);
    if (c.accepted) {
      EXPECT_EQ(result, VEXO_RESULT_SUCCESS);
      // For the case of zero layers both pointers are null, which makes an empty range and so an
      // empty vector.
      EXPECT_EQ(layersOf(filter), std::vector<int>(c.layers, c.layers + c.count));
      EXPECT_EQ(nameOf(filter), "new");
      EXPECT_TRUE(current);
    } else {
      EXPECT_EQ(result, VEXO_RESULT_FAILURE);
      EXPECT_EQ(layersOf(filter), (std::vector<int>{7, 3}));
      EXPECT_EQ(nameOf(filter), "old");
      EXPECT_FALSE(current);
    }
  }

  // A constructor given what Set refuses makes the default filter.
  const Filter refused(3, nullptr, VEXOString("x"), true, Filter::eALLLayerFilter);
  EXPECT_EQ(nameOf(refused), "<none>");
  // The refused constructor asked for eALLLayerFilter, so a false answer shows that the kind was
  // dropped along with the name.
  bool all = true;
  refused.IsALLLayerFilter(all);
  EXPECT_FALSE(all);
}

TEST(VEXOLayerFilterCTest, LayerAtOutsideTheLayersFails) {
  const int three[] = {1, 2, 3};
  const Filter filter(3, three, VEXOString("f"), false, Filter::eDefaultLayerFilter);
  // Three layers have the indices 0 to 2, so 3 is the first one past the end.
  for (int i : {3, 4, -1}) {
    int layer = 42;
    EXPECT_EQ(filter.GetLayerAt(i, layer), VEXO_RESULT_FAILURE) << i;
    // A failing GetLayerAt overwrites its output with -1, whereas a failing GetName leaves its
    // output alone.
    EXPECT_EQ(layer, -1) << i;
  }
}

TEST(VEXOLayerFilterCTest, EmptyNamesAreNeverStored) {
  const int one[] = {5};
  Filter filter(1, one, VEXOString(""), false, Filter::eDefaultLayerFilter);
  EXPECT_EQ(nameOf(filter), "<none>");
  EXPECT_EQ(filter.SetName(VEXOString("Layers 1-5")), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(nameOf(filter), "Layers 1-5");
  // SetName refuses an empty name and keeps the old one, unlike Set, which accepts it and clears
  // the name.
  EXPECT_EQ(filter.SetName(VEXOString("")), VEXO_RESULT_FAILURE);
  EXPECT_EQ(nameOf(filter), "Layers 1-5");
  // Set with an empty name drops the name.
  EXPECT_EQ(filter.Set(0, nullptr, VEXOString(""), false, Filter::eDefaultLayerFilter), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(nameOf(filter), "<none>");
}

TEST(VEXOLayerFilterCTest, FlagAndKindSetters) {
  Filter filter;
  EXPECT_EQ(filter.SetCurrent(true), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(filter.SetLayerFilterType(Filter::eALLLayerFilter), VEXO_RESULT_SUCCESS);
  bool current = false;
  bool all = false;
  filter.IsCurrent(current);
  filter.IsALLLayerFilter(all);
  EXPECT_TRUE(current);
  EXPECT_TRUE(all);
  // Kinds the formats define pass through unchanged.
  EXPECT_EQ(filter.SetLayerFilterType(static_cast<Filter::eLayerFilterType>(7)), VEXO_RESULT_SUCCESS);
  Filter::eLayerFilterType kind = Filter::eALLLayerFilter;
  filter.GetLayerFilterType(kind);
  EXPECT_EQ(kind, 7);
}

TEST(VEXOLayerFilterCTest, CopiesOwnTheirNameAndKeepTheirLayersWhenTheOtherIsSet) {
  const int layers[] = {4, 8};
  Filter original(2, layers, VEXOString("shared"), true, Filter::eALLLayerFilter);
  Filter copy(original);
  Filter assigned;
  assigned = original;
  for (const Filter* filter : {static_cast<const Filter*>(&copy), static_cast<const Filter*>(&assigned)}) {
    EXPECT_EQ(layersOf(*filter), (std::vector<int>{4, 8}));
    EXPECT_EQ(nameOf(*filter), "shared");
    bool all = false;
    filter->IsALLLayerFilter(all);
    EXPECT_TRUE(all);
  }

  // Each copy is changed in its own way, one by name and one entirely, and neither change may
  // reach the original or the other copy's layers.
  copy.SetName(VEXOString("renamed"));
  const int other[] = {1};
  assigned.Set(1, other, VEXOString("other"), false, Filter::eDefaultLayerFilter);
  EXPECT_EQ(nameOf(original), "shared");
  EXPECT_EQ(layersOf(original), (std::vector<int>{4, 8}));
  EXPECT_EQ(layersOf(copy), (std::vector<int>{4, 8}));

  // A filter without a name copies as one without a name.
  Filter unnamed;
  copy = unnamed;
  EXPECT_EQ(nameOf(copy), "<none>");
  // Assigns the filter to itself through a reference; it must keep the empty layer list it just
  // took from the unnamed filter.
  const auto& self = copy;
  copy = self;
  EXPECT_TRUE(layersOf(copy).empty());
}

} // namespace
