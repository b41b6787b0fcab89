/*
 * Checks that VEXOObject keeps its own copy of a type name, matches it exactly and with regard to
 * case, and can be held by a VEXOTypedHandle.
 */
#include <vexobase/core/VEXOObject.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(VEXOObjectTest, IsKindOfOnlyItsExactName) {
  std::string name = "Point";
  VEXOObject point(name.c_str());
  name = "Other";
  EXPECT_STREQ(point.GetTypeName(), "Point"); // a copy of its own
  EXPECT_TRUE(point.IsKindOf("Point"));
  EXPECT_FALSE(point.IsKindOf("point"));
  EXPECT_FALSE(point.IsKindOf("Poin"));
  EXPECT_FALSE(point.IsKindOf("Vector"));
  EXPECT_FALSE(point.IsKindOf(nullptr));
}

TEST(VEXOObjectTest, WithoutANameItIsOfNoKind) {
  VEXOObject empty("");
  VEXOObject unnamed(nullptr);
  // An empty name and a null one both become a null type name, so IsKindOf is false even for the
  // argument the object was built with.
  EXPECT_EQ(empty.GetTypeName(), nullptr);
  EXPECT_EQ(unnamed.GetTypeName(), nullptr);
  EXPECT_FALSE(empty.IsKindOf(""));
  EXPECT_FALSE(unnamed.IsKindOf(nullptr));
}

TEST(VEXOObjectTest, CopiesKeepTheirOwnNameAndNoOwners) {
  auto* original = new VEXOObject("Point");
  original->RaiseReference();
  VEXOObject copy(*original);
  delete original;
  EXPECT_TRUE(copy.IsKindOf("Point"));
  // The original had a count of 1; the copy starts at 0 because nobody holds it yet.
  EXPECT_EQ(copy.GetReferenceCount(), 0);
}

TEST(VEXOObjectTest, HeldThroughAHandleLikeAnyShareable) {
  class ObjectHandle : public VEXOTypedHandle<VEXOObject> {
  public:
    using VEXOTypedHandle::VEXOTypedHandle;
  };
  ObjectHandle handle(new VEXOObject("Point"));
  EXPECT_TRUE(handle->IsKindOf("Point"));
  EXPECT_TRUE(handle.IsLastCall());
}

} // namespace
