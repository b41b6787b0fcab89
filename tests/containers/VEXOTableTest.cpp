/*
 * Checks a table of rows of values whose first column is a key, with an index that names one row
 * for each key. Values go in and out through argument lists that end with a null pointer. The
 * fixture starts with two rows under the same key, which separates what the rows hold, read by
 * number, from what the index answers, read by key. A last test runs random calls against a model
 * made of standard containers.
 */
#include <vexobase/containers/VEXOTable.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

int intOf(const VEXOValue& value) {
  // No test expects -1, so a conversion that writes nothing is noticed.
  int out = -1;
  value.GetValue(out);
  return out;
}

std::string textOf(const VEXOValue& value) {
  const char* text = value;
  // A std::string must not be built from a null pointer, so null becomes empty text.
  return text != nullptr ? text : "";
}

// Rows (a, x) and (a, y).
class VEXOTableTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_EQ(table.Add(&a, &x, nullptr), VEXO_RESULT_SUCCESS);
    ASSERT_EQ(table.Add(&a, &y, nullptr), VEXO_RESULT_SUCCESS);
  }

  std::string lookup(const VEXOValue& key) {
    VEXOValue k(key), v;
    return table.Get(&k, &v, nullptr) == VEXO_RESULT_SUCCESS ? textOf(v) : "<none>";
  }

  VEXOTable table;
  const VEXOValue a{"a"}, b{"b"}, x{"x"}, y{"y"}, z{"z"};
};

TEST_F(VEXOTableTest, AddIndexesTheLastRowOfAKey) {
  EXPECT_EQ(table.GetRowsCount(), 2);
  // Both rows stay, but the index has moved from row 0 to row 1.
  EXPECT_EQ(lookup(a), "y");
  VEXOValue k, v;
  ASSERT_EQ(table.Get(0, &k, &v, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(k), "a");
  EXPECT_EQ(textOf(v), "x");
}

TEST_F(VEXOTableTest, SetReplacesTheIndexedRowOrAppends) {
  // Writes to row 1, the one the index names. Row 0 has the same key but is not indexed, so it
  // keeps x.
  ASSERT_EQ(table.Set(&a, &z, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(table.GetRowsCount(), 2);
  EXPECT_EQ(lookup(a), "z");
  VEXOValue k, v;
  table.Get(0, &k, &v, nullptr);
  EXPECT_EQ(textOf(v), "x");

  // Key b is not in the index yet, so this appends row 2 and indexes it.
  table.Set(&b, &x, nullptr);
  EXPECT_EQ(table.GetRowsCount(), 3);
  EXPECT_EQ(lookup(b), "x");
}

TEST_F(VEXOTableTest, SetWithAnUnsetKeyAppendsWithoutIndexing) {
  const VEXOValue unset;
  table.Set(&unset, &z, nullptr);
  // The unset key of the first call is not found again, so this call appends as well: two rows
  // from SetUp and two here make 4.
  table.Set(&unset, &z, nullptr);
  EXPECT_EQ(table.GetRowsCount(), 4);
  EXPECT_EQ(lookup(unset), "<none>");
  VEXOValue k, v;
  ASSERT_EQ(table.Get(3, &k, &v, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_FALSE(k.IsValid());
  EXPECT_EQ(textOf(v), "z");
}

TEST_F(VEXOTableTest, ReadsRefuseRowsOutsideAndUnknownKeys) {
  VEXOValue k, v;
  // Rows 0 and 1 exist, so 2 is the first number past the end.
  for (int row : {5, 2, -1})
    EXPECT_EQ(table.Get(row, &k, &v, nullptr), VEXO_RESULT_INVALID_ARGUMENT) << row;
  EXPECT_FALSE(k.IsValid());
  VEXOValue missing("missing");
  EXPECT_EQ(table.Get(&missing, &v, nullptr), VEXO_RESULT_FAILURE);
  EXPECT_FALSE(v.IsValid());
  // The arguments end before the key column.
  EXPECT_EQ(table.Get(static_cast<VEXOValue*>(nullptr)), VEXO_RESULT_FAILURE);

  VEXOTable empty;
  VEXOValue key(a);
  EXPECT_EQ(empty.Get(&key, &v, nullptr), VEXO_RESULT_FAILURE);
  EXPECT_EQ(empty.GetRowsCount(), 0);
}

TEST_F(VEXOTableTest, ReadsStopAtTheNullOrTheRowsEnd) {
  VEXOValue k, v, extra(7);
  // The row has two columns for three outputs. The third output is left alone and keeps its 7.
  ASSERT_EQ(table.Get(1, &k, &v, &extra, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(v), "y");
  EXPECT_EQ(intOf(extra), 7);
  VEXOValue only;
  // The list may also be shorter than the row; here only the key is read.
  ASSERT_EQ(table.Get(1, &only, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(only), "a");
  VEXOValue key(a), value, after(7);
  ASSERT_EQ(table.Get(&key, &value, &after, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(value), "y");
  EXPECT_EQ(intOf(after), 7);

  const VEXOTable& view = table;
  VEXOValue first;
  EXPECT_EQ(view.Get(0, &first, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(first), "a");
}

TEST_F(VEXOTableTest, RowsMayDifferInLength) {
  const VEXOValue one(1), two(2.0), three(true);
  table.Add(&b, &one, &two, &three, nullptr);
  // A list with nothing before the null still adds a row. It becomes row 3, and reading it
  // succeeds without writing to untouched.
  table.Add(nullptr);
  EXPECT_EQ(table.GetRowsCount(), 4);
  VEXOValue k, p, q, r(5);
  // Starts at 5 to show that the fourth column really is written.
  ASSERT_EQ(table.Get(2, &k, &p, &q, &r, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(intOf(p), 1);
  EXPECT_TRUE(r == three);
  VEXOValue untouched(9);
  ASSERT_EQ(table.Get(3, &untouched, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(intOf(untouched), 9);
}

TEST_F(VEXOTableTest, CopiesHaveTheirOwnRowsAndIndex) {
  VEXOTable copy(table);
  EXPECT_EQ(copy.GetReferenceCount(), 0);
  // Changes row 1 in the copy only, so the lookup in table still gives y.
  copy.Set(&a, &z, nullptr);
  copy.Add(&b, &x, nullptr);
  EXPECT_EQ(lookup(a), "y");
  EXPECT_EQ(lookup(b), "<none>");
  EXPECT_EQ(table.GetRowsCount(), 2);
  VEXOValue k(b), v;
  ASSERT_EQ(copy.Get(&k, &v, nullptr), VEXO_RESULT_SUCCESS);
  EXPECT_EQ(textOf(v), "x");
  EXPECT_EQ(copy.GetRowsCount(), 3);
}

// Random Add and Set calls over a few integer keys, checked against a model
// in which a std::map names, for each key, the row the index must name.
TEST(VEXOTableModelTest, AgreesWithAStdMapModel) {
  // The fixed seed gives the same sequence of calls on each run, so a failure can be repeated.
  std::mt19937 random(16);
  VEXOTable table;
  std::vector<std::pair<int, int>> rows;
  std::map<int, int> indexed;
  for (int step = 0; step < 2000; ++step) {
    const int key = static_cast<int>(random() % 40);
    // The step number differs for each call, so a stored value tells which call wrote it last.
    const VEXOValue k(key), v(step);
    if (random() % 2 == 0) {
      table.Add(&k, &v, nullptr);
      rows.emplace_back(key, step);
      // Add moves the index to the new row even when the key is known. If a key is added at steps
      // 0 and 5 and then set at step 9, its first row keeps 0 and its second holds 9.
      indexed[key] = static_cast<int>(rows.size()) - 1;
    } else {
      table.Set(&k, &v, nullptr);
      auto found = indexed.find(key);
      if (found != indexed.end()) {
        rows[found->second].second = step;
      } else {
        rows.emplace_back(key, step);
        indexed[key] = static_cast<int>(rows.size()) - 1;
      }
    }
  }
  ASSERT_EQ(table.GetRowsCount(), static_cast<int>(rows.size()));
  // Reads by row number also reach the older rows that the index no longer names.
  for (int row = 0; row < table.GetRowsCount(); ++row) {
    VEXOValue k, v;
    ASSERT_EQ(table.Get(row, &k, &v, nullptr), VEXO_RESULT_SUCCESS);
    EXPECT_EQ(intOf(k), rows[row].first) << row;
    EXPECT_EQ(intOf(v), rows[row].second) << row;
  }
  // Keys are drawn from 0 to 39, so 40 to 44 are sure to be missing and must fail.
  for (int key = 0; key < 45; ++key) {
    VEXOValue k(key), v;
    const VEXOResult result = table.Get(&k, &v, nullptr);
    auto found = indexed.find(key);
    if (found == indexed.end()) {
      EXPECT_EQ(result, VEXO_RESULT_FAILURE) << key;
    } else {
      ASSERT_EQ(result, VEXO_RESULT_SUCCESS) << key;
      EXPECT_EQ(intOf(v), rows[found->second].second) << key;
    }
  }
}

} // namespace
