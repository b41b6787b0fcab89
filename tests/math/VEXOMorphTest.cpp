/*
 * Checks the 2D and 3D morphs, which map a point by a matrix, then a scale factor, then a
 * translation. Flags record which of these parts differ from neutral beyond a tolerance, and a
 * part whose flag is off is skipped. Most tests push points through a morph and compare with a
 * formula or with another route to the same result. The batch transforms are held to the
 * single-point transform bit for bit, so the two must keep the same steps in the same order. The
 * final part compares the text form character by character.
 */
#include <vexobase/core/Gk_ErrMgr.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/math/Gk_Def.h>
#include <vexobase/math/VEXOAffine.h>
#include <vexobase/math/VEXOMorph.h>
#include <vexobase/math/VEXOPoint.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "PointExpectations.h"

namespace {

const double kPi = Gk_Def::VEXOPI;

// The point is taken by value, so the caller's copy stays as it was. Passing false maps it as a
// point and not as a vector.
VEXOPoint3D mapped(const VEXOMorph3D& m, VEXOPoint3D p) {
  p.Transform(m, false);
  return p;
}

VEXOPoint2D mapped(const VEXOMorph2D& m, VEXOPoint2D p) {
  p.Transform(m, false);
  return p;
}

// Turns (1, 0) into (cos, sin), which is counterclockwise for a positive angle. The 2D tests put
// their rotations into a morph through this matrix.
VEXOAffine2D rotation2D(double angle) {
  VEXOAffine2D a;
  a.SetElement(0, 0, std::cos(angle));
  a.SetElement(0, 1, -std::sin(angle));
  a.SetElement(1, 0, std::sin(angle));
  a.SetElement(1, 1, std::cos(angle));
  return a;
}

TEST(VEXOMorphTest, ConstructorsSetTheFlags) {
  const VEXOMorph3D identity;
  EXPECT_TRUE(identity.isIdentity());
  EXPECT_FALSE(identity.isScale() || identity.isAffine() || identity.isTranslation());
  EXPECT_EQ(identity.scaleFactor(), 1.0);
  EXPECT_EQ(identity.affine().IsIdentity(), 1);

  const VEXOMorph3D scaled(2.0);
  EXPECT_TRUE(scaled.isScale());
  EXPECT_FALSE(scaled.isAffine() || scaled.isTranslation() || scaled.isIdentity());
  // A factor of exactly 1 sets no flag, so the morph reports itself as the identity.
  EXPECT_TRUE(VEXOMorph3D(1.0).isIdentity());

  // The translation flag has a tolerance: an offset of 1e-7 counts as none, while 1e-5 counts as a
  // move.
  EXPECT_TRUE(VEXOMorph3D(VEXOPoint3D(0, 0, 1e-7)).isIdentity());
  const VEXOMorph3D moved(VEXOPoint3D(0, 0, 1e-5));
  EXPECT_TRUE(moved.isTranslation());
  EXPECT_FALSE(moved.isScale() || moved.isAffine());

  VEXOAffine3D a;
  a.MakeIdentity();
  // The extra 1 makes the first row sum 2, which IsIdentity rejects, so the matrix flag is set.
  a.SetElement(0, 1, 1.0);
  const VEXOMorph3D full(a, VEXOPoint3D(1, 2, 3), 3.0);
  EXPECT_TRUE(full.isAffine() && full.isScale() && full.isTranslation());
  EXPECT_EQ(full.scaleFactor(), 3.0);
  expectPoint(full.translation(), 1, 2, 3);

  const VEXOMorph2D identity2;
  EXPECT_TRUE(identity2.isIdentity());
  EXPECT_TRUE(VEXOMorph2D(0.5).isScale());
  EXPECT_TRUE(VEXOMorph2D(VEXOPoint2D(1, 0)).isTranslation());
  const VEXOMorph2D rotated(rotation2D(1.0), VEXOPoint2D(), 1.0);
  EXPECT_TRUE(rotated.isAffine());
  EXPECT_FALSE(rotated.isScale() || rotated.isTranslation());

  VEXOMorph3D reset = full;
  EXPECT_TRUE(reset.isEqual(full));
  reset.SetToIdentity();
  EXPECT_TRUE(reset.isIdentity());
  expectPoint(reset.translation(), 0, 0, 0);
  VEXOMorph2D reset2(rotation2D(1.0), VEXOPoint2D(1, 1), 2.0);
  reset2.SetToIdentity();
  EXPECT_TRUE(reset2.isIdentity());
}

TEST(VEXOMorphTest, UnsettledPlaneRotationConstructorIsTheIdentity) {
  const VEXOMorph2D m(VEXOPoint2D(1, 2), 0.5);
  EXPECT_TRUE(m.isIdentity());
  expectPoint2(mapped(m, VEXOPoint2D(3, 4)), 3, 4);
}

TEST(VEXOMorphTest, AxisAngleRotation) {
  // The axis has length 5 on purpose: the rotation uses only its direction, and (1, 0, 0) lands on
  // (0, 1, 0) without being stretched.
  const VEXOMorph3D quarter(VEXOPoint3D(0, 0, 5), kPi / 2);
  expectPoint(mapped(quarter, VEXOPoint3D(1, 0, 0)), 0, 1, 0);
  EXPECT_FALSE(quarter.isMirror());
  EXPECT_FALSE(quarter.isTranslation());
  EXPECT_FALSE(quarter.isScale());

  // Rodrigues' formula: v cos + (u x v) sin + u (u.v)(1 - cos).
  std::mt19937 random(42);
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0), angle(-2 * kPi, 2 * kPi);
  for (int n = 0; n < 500; ++n) {
    const VEXOPoint3D axis(coordinate(random), coordinate(random), coordinate(random));
    const double theta = angle(random);
    const VEXOPoint3D v(coordinate(random), coordinate(random), coordinate(random));
    // The formula needs a unit axis, while the morph below gets the axis as drawn and has to
    // normalize it itself.
    const VEXOPoint3D u = axis.Normalize();
    // Between two points the operator * is the dot product, between a point and a number it
    // scales; the inner parentheses keep the two apart.
    const VEXOPoint3D expected = v * std::cos(theta) + VEXOPoint3D::VectorProduct(u, v) * std::sin(theta) +
                                 u * ((u * v) * (1 - std::cos(theta)));
    const VEXOPoint3D got = mapped(VEXOMorph3D(axis, theta), v);
    ASSERT_TRUE(got.IsWithinTolerance(expected, 1e-12)) << n;
  }

  // A zero axis leaves cos(angle) on the diagonal.
  const VEXOMorph3D degenerate(VEXOPoint3D(), kPi);
  EXPECT_NEAR(degenerate.affine().GetElement(1, 1), -1.0, 1e-15);
  EXPECT_EQ(degenerate.affine().GetElement(0, 1), 0.0);
}

// In 3D, a.multiply(b) applies a first and then b. In 2D, a.multiply(b) applies b first and then
// a. Code moved from one dimension to the other has to swap its operands.
TEST(VEXOMorphTest, ProductsComposeInOppositeOrders) {
  const VEXOMorph3D t3(VEXOPoint3D(1, 0, 0));
  const VEXOMorph3D r3(VEXOPoint3D(0, 0, 1), kPi / 2);
  VEXOMorph3D p3;
  t3.Multiply(r3, p3); // t first, then r
  // The origin moves to (1, 0, 0) and the quarter turn takes it to (0, 1, 0). The opposite order
  // would leave it at (1, 0, 0).
  expectPoint(mapped(p3, VEXOPoint3D()), 0, 1, 0);
  expectPoint(mapped(t3.multiply(r3), VEXOPoint3D()), 0, 1, 0);

  const VEXOMorph2D t2(VEXOPoint2D(1, 0));
  const VEXOMorph2D r2(rotation2D(kPi / 2), VEXOPoint2D(), 1.0);
  VEXOMorph2D p2;
  t2.Multiply(r2, p2); // r first, then t
  expectPoint2(mapped(p2, VEXOPoint2D()), 1, 0);
  // The turn takes (1, 0) to (0, 1), and the translation then adds 1 to x.
  expectPoint2(mapped(t2.multiply(r2), VEXOPoint2D(1, 0)), 1, 1);

  // A product agrees with mapping twice, scales included.
  const VEXOMorph3D a(VEXOMorph3D(VEXOPoint3D(1, 1, 0), 0.3).affine(), VEXOPoint3D(1, -2, 3), 2.0);
  const VEXOMorph3D b(VEXOMorph3D(VEXOPoint3D(0, 1, 1), -1.1).affine(), VEXOPoint3D(-4, 0, 1), 0.5);
  const VEXOPoint3D p(0.25, 3, -1);
  const VEXOPoint3D viaProduct = mapped(a.multiply(b), p);
  EXPECT_TRUE(viaProduct.IsWithinTolerance(mapped(b, mapped(a, p)), 1e-12));
  // The factors multiply: 2 * 0.5 = 1.
  EXPECT_EQ(a.multiply(b).scaleFactor(), 1.0);

  const VEXOMorph2D c(rotation2D(0.4), VEXOPoint2D(2, 1), 3.0);
  const VEXOMorph2D d(rotation2D(-1.3), VEXOPoint2D(0, -1), 0.5);
  EXPECT_TRUE(
      mapped(c.multiply(d), VEXOPoint2D(1, 2)).IsWithinTolerance(mapped(c, mapped(d, VEXOPoint2D(1, 2))), 1e-12));

  // Writing the product into an operand.
  VEXOMorph3D inPlace = a;
  inPlace.Multiply(b, inPlace);
  EXPECT_TRUE(inPlace.isEqual(a.multiply(b)));
}

TEST(VEXOMorphTest, InverseUndoesTheMorph) {
  std::mt19937 random(3);
  // The scale stays away from 0, since its reciprocal is needed for the inverse.
  std::uniform_real_distribution<double> coordinate(-5.0, 5.0), angle(-kPi, kPi), scale(0.1, 10.0);
  for (int n = 0; n < 200; ++n) {
    const VEXOMorph3D rotation(VEXOPoint3D(coordinate(random), coordinate(random), coordinate(random)),
                               angle(random));
    const VEXOMorph3D m(rotation.affine(), VEXOPoint3D(coordinate(random), coordinate(random), coordinate(random)),
                        scale(random));
    const VEXOPoint3D p(coordinate(random), coordinate(random), coordinate(random));
    // The bound is looser than for a plain product because a small scale enlarges rounding errors
    // on the way back.
    ASSERT_TRUE(mapped(m.inverse(), mapped(m, p)).IsWithinTolerance(p, 1e-9));
    VEXOMorph3D r;
    m.Inverse(r);
    // Covers the form that writes into an argument: the inverse followed by the morph must equal
    // the identity within the tolerances of isEqual.
    ASSERT_TRUE(r.multiply(m).isEqual(VEXOMorph3D())) << n;

    const VEXOMorph2D m2(rotation2D(angle(random)), VEXOPoint2D(coordinate(random), coordinate(random)),
                         scale(random));
    const VEXOPoint2D q(coordinate(random), coordinate(random));
    ASSERT_TRUE(mapped(m2.inverse(), mapped(m2, q)).IsWithinTolerance(q, 1e-9));
  }

  const VEXOMorph3D m(VEXOMorph3D(VEXOPoint3D(0, 0, 1), kPi / 2).affine(), VEXOPoint3D(1, 2, 3), 2.0);
  const VEXOMorph3D inverse = m.inverse();
  EXPECT_EQ(inverse.scaleFactor(), 0.5);
  // The inverse translation is the old one turned back, multiplied by 1 / 2 and negated: (1, 2, 3)
  // turns back to (2, -1, 3), which gives (-1, 0.5, -1.5).
  expectPoint(inverse.translation(), -1, 0.5, -1.5);
  VEXOMorph3D self = m;
  // The result object is also the source, so the old parts must be read before they are
  // overwritten.
  self.Inverse(self);
  EXPECT_TRUE(self.isEqual(inverse));
}

TEST(VEXOMorphTest, ZeroScaleInverseKeepsTheTranslation) {
  const VEXOMorph3D m(VEXOAffine3D(), VEXOPoint3D(1, 2, 3), 0.0);
  const VEXOMorph3D inverse = m.inverse();
  // The factor becomes 1 / 0, which is infinity, and no exception is raised.
  EXPECT_TRUE(std::isinf(inverse.scaleFactor()));
}

TEST(VEXOMorphTest, SetScaleDiffersBetweenDimensions) {
  VEXOMorph2D m2(VEXOPoint2D(1, 1));
  m2.setScale(2.0);
  // In 2D the scale also acts on the translation already stored, so (1, 1) becomes (2, 2). The 3D
  // morph below keeps its translation at (1, 1, 1).
  expectPoint2(m2.translation(), 2, 2);
  EXPECT_EQ(m2.scaleFactor(), 2.0);
  EXPECT_TRUE(m2.isScale());
  // The 2D call multiplies the factor already there: 2 * (0.5 + 1e-11) is 1 + 2e-11, close enough
  // to 1 for the flag to go off. Were the factor replaced, it would be about 0.5 and the flag
  // would stay on.
  m2.setScale(0.5 + 1e-11); // back within FuzzReal of 1
  EXPECT_FALSE(m2.isScale());

  VEXOMorph3D m3(VEXOPoint3D(1, 1, 1));
  m3.setScale(2.0);
  expectPoint(m3.translation(), 1, 1, 1);
  EXPECT_EQ(m3.scaleFactor(), 2.0);
  EXPECT_TRUE(m3.isScale());

  // Moves the factor into the translation: (1, 1, 1) times 2 is (2, 2, 2), and the factor goes
  // back to 1. A second call then multiplies by 1 and changes nothing.
  m3.FixScaleFactor();
  expectPoint(m3.translation(), 2, 2, 2);
  EXPECT_EQ(m3.scaleFactor(), 1.0);
  EXPECT_FALSE(m3.isScale());
  m3.FixScaleFactor();
  expectPoint(m3.translation(), 2, 2, 2);
}

TEST(VEXOMorphTest, EqualityAndMirror) {
  const VEXOMorph3D a(VEXOPoint3D(1, 0, 0), 0.5);
  VEXOMorph3D b = a;
  EXPECT_TRUE(a.isEqual(b));
  EXPECT_FALSE(a.isEqual(VEXOMorph3D(2.0)));
  EXPECT_FALSE(a.isEqual(VEXOMorph2D())); // another class is never equal
  // Translation and scale are compared with separate tolerances: 1e-6 in the offset and 5e-11 in
  // the factor still pass together, while an offset of 2e-6 fails below.
  b = VEXOMorph3D(a.affine(), VEXOPoint3D(0, 0, 1e-6), 1.0 + 5e-11);
  EXPECT_TRUE(a.isEqual(b));
  b = VEXOMorph3D(a.affine(), VEXOPoint3D(0, 0, 2e-6), 1.0);
  EXPECT_FALSE(a.isEqual(b));
  EXPECT_TRUE(VEXOMorph2D(0.5).isEqual(VEXOMorph2D(0.5)));

  VEXOAffine3D mirror;
  mirror.MakeIdentity();
  // Reversing z alone gives determinant -1, so the matrix reverses orientation.
  mirror.SetElement(2, 2, -1.0);
  EXPECT_TRUE(VEXOMorph3D(mirror, VEXOPoint3D(), 1.0).isMirror());
  // A default matrix is all zeros, so setting two elements is enough to swap x and y. The
  // determinant is 0 * 0 - 1 * 1 = -1.
  VEXOAffine2D flip;
  flip.SetElement(0, 1, 1.0);
  flip.SetElement(1, 0, 1.0);
  EXPECT_TRUE(VEXOMorph2D(flip, VEXOPoint2D(), 1.0).isMirror());
  EXPECT_FALSE(VEXOMorph2D().isMirror());
}

TEST(VEXOMorphTest, MismatchedClassesChangeNothing) {
  const VEXOMorph3D a(2.0);
  VEXOMorph2D wrong(VEXOPoint2D(5, 5));
  // A result object of the other dimension is left untouched and nothing is thrown, so a caller
  // gets no sign that no result was written.
  a.Inverse(wrong);
  a.Multiply(a, wrong);
  expectPoint2(wrong.translation(), 5, 5);
  EXPECT_EQ(wrong.scaleFactor(), 1.0);
}

TEST(VEXOMorphTest, ConstructionAndMirrorTestAreCancellationPoints) {
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(VEXOMorph3D(2.0), VEXOAbortException);
  // The throw above has used up the request, so this construction succeeds; a request still
  // pending here would escape the EXPECT_THROW below.
  const VEXOMorph3D m;
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(m.isMirror(), VEXOAbortException);
  EXPECT_FALSE(m.isMirror());
}

// ------------------------------------------------------ batch transforms

std::uint64_t bits(double value) {
  // Comparing bit patterns tells -0.0 from 0.0, which == treats as equal.
  std::uint64_t result;
  std::memcpy(&result, &value, sizeof result);
  return result;
}

// Every coordinate of got has the bits of the same coordinate of expected.
template <class Point>
void expectSameBits(const std::vector<Point>& got, const std::vector<Point>& expected, int dimension,
                    const std::string& label) {
  // The size check must stop the helper, because the loop indexes both vectors by the size of got.
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t n = 0; n < got.size(); ++n)
    for (int i = 0; i < dimension; ++i)
      ASSERT_EQ(bits(got[n][i]), bits(expected[n][i])) << label << " point " << n << " coordinate " << i;
}

// A rotation scaled by 1 + 1e-11 through setScale: the scale-is-one flag is
// set although the factor is not exactly one, so the factor must be skipped.
template <class Morph>
Morph fuzzyScale(Morph morph) {
  // The morph must come in with factor 1, since the 2D setScale multiplies the factor it finds.
  morph.setScale(1.0 + 1e-11);
  return morph;
}

// The morphs whose flags select every combination of the three steps, some
// set within tolerance only (the step is then skipped, not applied).
std::vector<std::pair<std::string, VEXOMorph3D>> morphs3D() {
  const VEXOAffine3D rotation = VEXOMorph3D(VEXOPoint3D(1, -2, 0.5), 0.7).affine();
  VEXOAffine3D rowSumsOne; // IsIdentity accepts it: only its row sums vanish
  rowSumsOne.MakeIdentity();
  rowSumsOne.SetElement(0, 1, 0.5);
  rowSumsOne.SetElement(0, 2, -0.5);
  // The batch test reads entries 2, 4 and 6 by position, so a new morph belongs at the end of the
  // list.
  return {
      {"identity", VEXOMorph3D()},
      {"translation", VEXOMorph3D(VEXOPoint3D(0.5, -1.5, 2))},
      {"translation within tolerance of zero", VEXOMorph3D(rotation, VEXOPoint3D(0, 1e-7, 0), 0.75)},
      {"scale", VEXOMorph3D(0.75)},
      {"scale within tolerance of one", fuzzyScale(VEXOMorph3D(rotation, VEXOPoint3D(1, 2, 3), 1.0))},
      {"rotation", VEXOMorph3D(rotation, VEXOPoint3D(), 1.0)},
      {"matrix taken as the identity", VEXOMorph3D(rowSumsOne, VEXOPoint3D(1, 2, 3), 2.0)},
      {"scale and translation", VEXOMorph3D(VEXOMorph3D().affine(), VEXOPoint3D(4, 5, 6), 3.0)},
      {"rotation and translation", VEXOMorph3D(rotation, VEXOPoint3D(-1, 0, 2), 1.0)},
      {"rotation, scale and translation", VEXOMorph3D(rotation, VEXOPoint3D(0.5, -1.5, 2), 0.75)},
  };
}

std::vector<std::pair<std::string, VEXOMorph2D>> morphs2D() {
  return {
      {"identity", VEXOMorph2D()},
      {"translation", VEXOMorph2D(VEXOPoint2D(0.5, -1.5))},
      {"scale", VEXOMorph2D(0.75)},
      {"scale within tolerance of one", fuzzyScale(VEXOMorph2D(rotation2D(0.3), VEXOPoint2D(1, 2), 1.0))},
      {"rotation", VEXOMorph2D(rotation2D(0.3), VEXOPoint2D(), 1.0)},
      {"rotation, scale and translation", VEXOMorph2D(rotation2D(-1.2), VEXOPoint2D(3, -4), 1.25)},
  };
}

TEST(VEXOMorphTest, BatchTransformMatchesThePointTransformBitForBit) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> coordinate(-1e3, 1e3);
  // 257 is one more than a multiple of every power of two up to 256, so a loop working in such
  // blocks has one point left over.
  std::vector<VEXOPoint3D> points3(257);
  for (VEXOPoint3D& p : points3)
    p = VEXOPoint3D(coordinate(random), coordinate(random), coordinate(random));
  // The negative zero shows whether a step is skipped or applied with a neutral value, since -0.0
  // + 0.0 gives 0.0 and changes the sign bit.
  points3[0] = VEXOPoint3D(0.0, -0.0, 0.0);
  std::vector<VEXOPoint2D> points2(257);
  for (VEXOPoint2D& p : points2)
    p = VEXOPoint2D(coordinate(random), coordinate(random));

  for (const bool isVector : {false, true}) {
    for (const auto& [name, morph] : morphs3D()) {
      // Both vectors start from the same input; the single-point transform fills the reference and
      // the batch call the result.
      std::vector<VEXOPoint3D> expected = points3, got = points3;
      for (VEXOPoint3D& p : expected)
        p.Transform(morph, isVector);
      morph.Transform(got.data(), static_cast<int>(got.size()), isVector);
      expectSameBits(got, expected, 3, name + (isVector ? " (vector)" : ""));
    }
    for (const auto& [name, morph] : morphs2D()) {
      std::vector<VEXOPoint2D> expected = points2, got = points2;
      for (VEXOPoint2D& p : expected)
        p.Transform(morph, isVector);
      morph.Transform(got.data(), static_cast<int>(got.size()), isVector);
      expectSameBits(got, expected, 2, name + (isVector ? " (vector)" : ""));
    }
  }

  // The cases within tolerance hold a part that is not exactly neutral, so
  // applying it would change the bits.
  const auto all = morphs3D();
  // These entries hold an offset of 1e-7, a factor of 1 + 1e-11 and an off-diagonal 0.5, each with
  // its flag off. If a tolerance changed so that a flag came on, the comparison above would no
  // longer test skipping.
  EXPECT_FALSE(all[2].second.isTranslation());
  EXPECT_NE(all[2].second.translation()[1], 0.0);
  EXPECT_FALSE(all[4].second.isScale());
  EXPECT_NE(all[4].second.scaleFactor(), 1.0);
  EXPECT_FALSE(all[6].second.isAffine());
  EXPECT_NE(all[6].second.affine().GetElement(0, 1), 0.0);
}

TEST(VEXOMorphTest, CoordinateTransformMatchesThePointTransformBitForBit) {
  std::mt19937_64 random(11);
  std::uniform_real_distribution<double> coordinate(-1e4, 1e4);
  std::uniform_real_distribution<double> angle(-3.2, 3.2);
  std::uniform_real_distribution<double> scale(0.01, 100.0);
  auto morphs = morphs3D();
  // Random rotations, offsets and scales join the fixed list, so the comparison does not rest on
  // hand-picked numbers alone.
  for (int i = 0; i < 40; ++i) {
    const VEXOMorph3D rotation(VEXOPoint3D(coordinate(random), coordinate(random), coordinate(random)),
                               angle(random));
    morphs.emplace_back("random morph " + std::to_string(i),
                        VEXOMorph3D(rotation.affine(),
                                    VEXOPoint3D(coordinate(random), coordinate(random), coordinate(random)),
                                    scale(random)));
  }
  // Odd counts and a signed zero, so that no tail of a loop goes unchecked.
  std::vector<double> xyz(3 * 131);
  for (double& c : xyz)
    c = coordinate(random);
  // Index 4 is the y coordinate of point 1, as each point takes three consecutive doubles.
  xyz[4] = -0.0;
  const int count = static_cast<int>(xyz.size() / 3);

  for (const bool isVector : {false, true}) {
    for (const auto& [name, morph] : morphs) {
      // The transform overwrites its array, so each morph works on a fresh copy and xyz stays the
      // input for the reference points.
      std::vector<double> got = xyz;
      morph.Transform(got.data(), count, isVector);
      for (int n = 0; n < count; ++n) {
        VEXOPoint3D expected(&xyz[3 * n]);
        expected.Transform(morph, isVector);
        for (int i = 0; i < 3; ++i)
          ASSERT_EQ(bits(got[3 * n + i]), bits(expected[i]))
              << name << (isVector ? " (vector)" : "") << " point " << n << " coordinate " << i;
      }
    }
  }
}

TEST(VEXOMorphTest, BatchTransformOfNoPointsDoesNothing) {
  const VEXOMorph3D morph(VEXOPoint3D(1, 2, 3));
  morph.Transform(nullptr, 0);
  VEXOPoint3D p(1, 1, 1);
  // A negative count is treated like zero. Had the point been mapped, it would read (2, 3, 4).
  morph.Transform(&p, -1);
  expectPoint(p, 1, 1, 1);
  double xyz[3] = {1, 1, 1};
  morph.Transform(xyz, 0);
  morph.Transform(xyz, -3);
  EXPECT_EQ(xyz[0], 1.0);
  // The cast selects the overload for coordinates; with a count of 0 the null pointer must not be
  // read.
  morph.Transform(static_cast<double*>(nullptr), 0);
  VEXOMorph2D(0.5).Transform(nullptr, 0, true);
}

// A point class of a translator that moves its points itself.
class CountingPoint3D : public VEXOPoint3D {
public:
  using VEXOPoint3D::VEXOPoint3D;
  // Records the call and leaves the coordinates alone, so a point that has moved was not sent
  // through this override.
  void Transform(const VEXOMorph3D&, bool isVector) override {
    ++calls;
    vector = isVector;
  }
  using VEXOPoint3D::Transform;
  int calls = 0;
  bool vector = false;
};

// A point class whose matrix product is its own: the per-point morph sends
// the matrix through this slot, and so must the batch.
class SwappingPoint3D : public VEXOPoint3D {
public:
  using VEXOPoint3D::Transform;
  using VEXOPoint3D::VEXOPoint3D;
  void Transform(const VEXOAffine3D&) override {
    // The new point is built in full before the assignment, so both old coordinates are read
    // first. The base operator is named because the assignment of the derived class hides it.
    VEXOPoint3D::operator=(VEXOPoint3D((*this)[1], (*this)[0], (*this)[2]));
  }
};

TEST(VEXOMorphTest, BatchTransformSendsDerivedPointsThroughTheirOwnTransform) {
  const VEXOMorph3D morph(VEXOMorph3D(VEXOPoint3D(0, 0, 1), 0.5).affine(), VEXOPoint3D(1, 2, 3), 2.0);
  CountingPoint3D counting(1, 2, 3);
  // The count is 1 because the batch sees a pointer to the base class, and stepping it through an
  // array of a larger class would miss the element starts.
  morph.Transform(&counting, 1, true);
  EXPECT_EQ(counting.calls, 1);
  EXPECT_TRUE(counting.vector);
  expectPoint(counting, 1, 2, 3);

  SwappingPoint3D swapped(1, 2, 3), expected(1, 2, 3);
  // The base class transform runs here and reaches the overridden matrix step by a virtual call,
  // which gives the reference for the batch.
  expected.Transform(morph, false);
  morph.Transform(&swapped, 1);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(bits(swapped[i]), bits(expected[i]));
  // The override turns (1, 2, 3) into (2, 1, 3); scaling by 2 and adding (1, 2, 3) gives (5, 4,
  // 9).
  expectPoint(swapped, 2 * 2 + 1, 2 * 1 + 2, 2 * 3 + 3);
}

} // namespace

#include <vexobase/stream/VEXOStreamFormatter.h>
#include <vexobase/stream/VEXOStringOutputStream.h>

#include <string>

namespace {

// Takes the base class so that both dimensions can be printed. The inner block ends the
// formatter's life before the text is read from the stream.
std::string dumped(const VEXOMorph& morph, int indent) {
  VEXOStringOutputStream stream;
  {
    VEXOStreamFormatter formatter(&stream);
    // Each step of the margin adds four spaces, on top of the level the morph adds for its own
    // braces.
    for (int i = 0; i < indent; ++i)
      formatter.margin->incr();
    formatter << morph;
  }
  return stream.contents();
}

TEST(VEXOMorphTest, TextForm) {
  VEXOAffine3D a;
  a.MakeIdentity();
  a.SetElement(0, 1, 0.5);
  // Spaces and tabs count: each matrix element is followed by a tab, the opening brace by a space,
  // and the translation values start at the left edge without a margin.
  EXPECT_EQ(dumped(VEXOMorph3D(a, VEXOPoint3D(1, 2, 3), 2.0), 0), "    { \n"
                                                                  "        Affine:\n"
                                                                  "        1.0\t0.5\t0.0\t\n"
                                                                  "        0.0\t1.0\t0.0\t\n"
                                                                  "        0.0\t0.0\t1.0\t\n"
                                                                  "\n"
                                                                  "        Translation: \n"
                                                                  "1.0 2.0 3.0 \n"
                                                                  "        Scale: 2.0\n"
                                                                  "    }\n");
  // One level of indent shifts the lines by four spaces, except the blank line and the translation
  // values.
  EXPECT_EQ(dumped(VEXOMorph2D(VEXOPoint2D(4, 5)), 1), "        { \n"
                                                       "            Affine:\n"
                                                       "            1.0\t0.0\t\n"
                                                       "            0.0\t1.0\t\n"
                                                       "\n"
                                                       "            Translation: \n"
                                                       "4.0 5.0 \n"
                                                       "            Scale: 1.0\n"
                                                       "        }\n");
}

TEST(VEXOMorphTest, TextFormRestoresTheMargin) {
  VEXOStringOutputStream stream;
  VEXOStreamFormatter formatter(&stream);
  // Inserting the margin writes the indentation in force at that moment. A level left over from
  // the morph would put spaces between the last newline and the x.
  formatter << VEXOMorph3D() << formatter.margin << "x";
  const std::string text = stream.contents();
  EXPECT_EQ(text.substr(text.size() - 3), "}\nx");
}

} // namespace
