/*
 * Builds, multiplies, inverts and applies single-precision affine matrices that act on row
 * vectors. The determinant and scaling are cached beside the elements: setRow and setProduct write
 * elements only, so the code that calls them must refresh the cache afterwards when it is going to
 * be read. GetInvertedMatrix divides by the cached determinant, and transforming a direction
 * consults the cached scaling. Products and inverses are assembled in local arrays before being
 * stored, which lets an operand also be the destination.
 */
#include <vexobase/math/VEXO4x4Matrix.h>

#include <algorithm>
#include <cmath>

namespace {

const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// Lengths, angles and determinants at or below this count as zero.
constexpr double kTiny = 1e-15;

// 1 for a determinant within 1e-6 of +-1, the cube root of its magnitude
// otherwise.
float scalingOf(float determinant) {
  const double d = determinant;
  // The band absorbs float rounding, so a rotation whose determinant came out as 1.0000005 still
  // gets a scaling of exactly 1, the value that lets directions skip normalisation.
  if ((d >= 0.999999 && d <= 1.000001) || (d >= -1.000001 && d <= -0.999999))
    return 1.0f;
  // The magnitude is taken because pow with a negative base and a fractional exponent gives NaN. A
  // determinant of -8 yields about 2, so a reflection is not visible in the scaling.
  return static_cast<float>(std::pow(std::fabs(d), 0.3333333333333333));
}

// The determinant of the 3x3 matrix made of rows r[0..2] and columns
// c[0..2] of the 4x4 matrix m, in double.
double minor3(const float* m, const int* r, const int* c) {
  // Each element is widened on reading, so the products and differences below are carried out in
  // double.
  const auto e = [m](int row, int column) { return static_cast<double>(m[4 * row + column]); };
  return e(r[0], c[0]) * (e(r[1], c[1]) * e(r[2], c[2]) - e(r[1], c[2]) * e(r[2], c[1])) -
         e(r[0], c[1]) * (e(r[1], c[0]) * e(r[2], c[2]) - e(r[1], c[2]) * e(r[2], c[0])) +
         e(r[0], c[2]) * (e(r[1], c[0]) * e(r[2], c[1]) - e(r[1], c[1]) * e(r[2], c[0]));
}

} // namespace

VEXO4x4Matrix::VEXO4x4Matrix() : VEXO4x4Matrix(kIdentity) {}

VEXO4x4Matrix::VEXO4x4Matrix(const VEXOVectorf& xAxis, const VEXOVectorf& yAxis, const VEXOVectorf& zAxis,
                             const VEXOVectorf& translation)
    : elements_{}, determinant_(0.0f), scaling_(0.0f) {
  setRow(0, xAxis.x, xAxis.y, xAxis.z, 0.0f);
  setRow(1, yAxis.x, yAxis.y, yAxis.z, 0.0f);
  setRow(2, zAxis.x, zAxis.y, zAxis.z, 0.0f);
  setRow(3, translation.x, translation.y, translation.z, 1.0f);
  fixDeterminant();
}

VEXO4x4Matrix::VEXO4x4Matrix(const float* const* rows, const VEXOVectorf& translation)
    : elements_{}, determinant_(0.0f), scaling_(0.0f) {
  for (int r = 0; r < 3; ++r)
    setRow(r, rows[r][0], rows[r][1], rows[r][2], 0.0f);
  setRow(3, translation.x, translation.y, translation.z, 1.0f);
  fixDeterminant();
}

VEXO4x4Matrix::VEXO4x4Matrix(const float* elements) : elements_{}, determinant_(0.0f), scaling_(0.0f) {
  std::copy(elements, elements + 16, elements_);
  fixDeterminant();
}

VEXO4x4Matrix::VEXO4x4Matrix(const VEXOVectorf& translation, float scale)
    : elements_{scale, 0, 0, 0, 0, scale, 0, 0, 0, 0, scale, 0, translation.x, translation.y, translation.z, 1},
      determinant_(scale * scale * scale), scaling_(scale) {}

VEXO4x4Matrix::VEXO4x4Matrix(const VEXOVectorf& rotation, const VEXOPointf& centre, float scale)
    : VEXO4x4Matrix(VEXOVectorf(0.0f, 0.0f, 0.0f), scale) {
  const float angle = rotation.Norm();
  // Written as a negated comparison so that a NaN angle also returns here, leaving the diagonal
  // matrix from the delegated constructor.
  if (!(angle > kTiny))
    return;
  // SetRotation overwrites all sixteen elements, including the scale set by the delegated
  // constructor, which is why the scale is applied again below.
  SetRotation(rotation / angle, centre, angle);
  if (scale != 1.0f)
    SetScaling(scale);
}

VEXO4x4Matrix::VEXO4x4Matrix(const VEXOVectorf& translation, const VEXOVectorf& rotation, const VEXOPointf& centre,
                             float scale)
    : VEXO4x4Matrix(kIdentity) {
  const float angle = rotation.Norm();
  if (angle > kTiny) {
    // The rotation must be in place before the translation is multiplied on from the right, since
    // the left factor acts first on a row vector. The translation therefore moves the rotated
    // point and is not itself rotated.
    SetRotation(rotation / angle, centre, angle);
    *this *= VEXO4x4Matrix(translation, 1.0f);
  } else {
    SetTranslation(translation);
  }
  if (scale != 1.0f)
    SetScaling(scale);
  // SetTranslation leaves the cache alone and the product above only multiplied cached values, so
  // the determinant is taken afresh from the final block.
  fixDeterminant();
}

VEXO4x4Matrix::~VEXO4x4Matrix() = default;

void VEXO4x4Matrix::setRow(int row, float x, float y, float z, float w) {
  float* e = elements_ + 4 * row;
  e[0] = x, e[1] = y, e[2] = z, e[3] = w;
}

void VEXO4x4Matrix::fixDeterminant() {
  const float* m = elements_;
  // Expanded along row 0. The casts make every product a double, which limits the loss when nearly
  // equal terms cancel; only the final result is rounded to float.
  const double determinant =
      static_cast<double>(m[0]) * (static_cast<double>(m[5]) * m[10] - static_cast<double>(m[6]) * m[9]) -
      static_cast<double>(m[1]) * (static_cast<double>(m[4]) * m[10] - static_cast<double>(m[6]) * m[8]) +
      static_cast<double>(m[2]) * (static_cast<double>(m[4]) * m[9] - static_cast<double>(m[5]) * m[8]);
  determinant_ = static_cast<float>(determinant);
  scaling_ = scalingOf(determinant_);
}

void VEXO4x4Matrix::SetRotation(const VEXOVectorf& u, const VEXOPointf& centre, float angle) {
  // A right-handed frame F whose z axis is u and whose origin is the centre;
  // the rotation is the turn about z carried into that frame.
  VEXO4x4Matrix frame;
  // The length of u projected on the xy plane. It is the divisor for the frame rows below, so an
  // axis along z needs its own branch.
  const float c = std::sqrt(u.x * u.x + u.y * u.y);
  if (c < kTiny) {
    // The frame keeps its identity axes here, and a turn about -z is the opposite turn about +z,
    // hence the change of sign.
    if (!(u.z > 0.0f))
      angle = -angle;
  } else {
    // Rows 0 and 1 are unit vectors perpendicular to u and to each other. For u = (1, 0, 0), c is
    // 1 and the rows are (0, 1, 0), (0, 0, 1) and (1, 0, 0).
    frame.setRow(0, -u.y / c, u.x / c, 0.0f, 0.0f);
    frame.setRow(1, -u.z * u.x / c, -u.z * u.y / c, c, 0.0f);
    frame.setRow(2, u.x, u.y, u.z, 0.0f);
  }
  frame.setRow(3, centre.x, centre.y, centre.z, 1.0f);
  // GetInvertedMatrix below divides by the cached determinant, which setRow does not update.
  frame.fixDeterminant();

  const float cosine = std::cos(angle), sine = std::sin(angle);
  VEXO4x4Matrix turn;
  turn.setRow(0, cosine, -sine, 0.0f, 0.0f);
  turn.setRow(1, sine, cosine, 0.0f, 0.0f);

  VEXO4x4Matrix toFrame;
  frame.GetInvertedMatrix(toFrame);
  // Read left to right, a point goes into the frame, turns about its z axis and comes back out.
  // The second call uses this matrix as both operand and destination, which setProduct permits.
  setProduct(toFrame, turn);
  setProduct(*this, frame);
  fixDeterminant();
}

void VEXO4x4Matrix::SetScaling(float scale) {
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      elements_[4 * r + c] *= scale;
  // The translation row was left out of the scaling, and the determinant grows by the cube of
  // scale: 2 turns 1 into 8.
  fixDeterminant();
}

bool VEXO4x4Matrix::operator==(const VEXO4x4Matrix& other) const {
  // Float comparison makes 0 and -0 equal, and a matrix holding a NaN unequal even to itself.
  return std::equal(elements_, elements_ + 16, other.elements_);
}

int VEXO4x4Matrix::IsIdentity() const { return std::equal(elements_, elements_ + 16, kIdentity) ? 1 : 0; }

void VEXO4x4Matrix::setProduct(const VEXO4x4Matrix& a, const VEXO4x4Matrix& b) {
  // A separate buffer, because a or b may be this matrix and its elements are read until the last
  // sum is done.
  float product[16];
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k)
        sum += a.elements_[4 * r + k] * b.elements_[4 * k + c];
      product[4 * r + c] = sum;
    }
  std::copy(product, product + 16, elements_);
}

VEXO4x4Matrix VEXO4x4Matrix::operator*(const VEXO4x4Matrix& other) const {
  VEXO4x4Matrix result;
  result.setProduct(*this, other);
  // This form recomputes the determinant from the product's block, whereas the in-place multiply
  // combines the cached values.
  result.fixDeterminant();
  return result;
}

VEXO4x4Matrix& VEXO4x4Matrix::operator*=(const VEXO4x4Matrix& other) {
  multiply(*this, other);
  return *this;
}

void VEXO4x4Matrix::multiply(const VEXO4x4Matrix& a, const VEXO4x4Matrix& b) {
  // Determinants multiply: 8 and 27 give 216, scalings 2 and 3 give 6. This relies on column 3
  // being (0, 0, 0, 1) and on the operands' cached values matching their elements.
  const float determinant = a.determinant_ * b.determinant_, scaling = a.scaling_ * b.scaling_;
  setProduct(a, b);
  determinant_ = determinant;
  scaling_ = scaling;
}

void VEXO4x4Matrix::transform(float& x, float& y, float& z, bool translate) const {
  const float* m = elements_;
  const float t = translate ? 1.0f : 0.0f;
  // All three results are formed before any is stored, since x, y and z are references to the
  // inputs. Column 3 is not read, so there is no division by a homogeneous coordinate.
  const float rx = x * m[0] + y * m[4] + z * m[8] + t * m[12];
  const float ry = x * m[1] + y * m[5] + z * m[9] + t * m[13];
  const float rz = x * m[2] + y * m[6] + z * m[10] + t * m[14];
  x = rx, y = ry, z = rz;
}

void VEXO4x4Matrix::multiply(VEXOPointf& p) const { transform(p.x, p.y, p.z, true); }

void VEXO4x4Matrix::multiply(VEXOVectorf& v) const { transform(v.x, v.y, v.z, false); }

void VEXO4x4Matrix::multiply(VEXODirectionf& d) const {
  transform(d.x, d.y, d.z, false);
  // The exact comparison works because scalingOf returns precisely 1 for determinants near 1 in
  // magnitude.
  if (scaling_ != 1.0f)
    d.Normalize();
}

VEXOPointf VEXO4x4Matrix::operator*(const VEXOPointf& p) const {
  VEXOPointf result = p;
  multiply(result);
  return result;
}

VEXOVectorf VEXO4x4Matrix::operator*(const VEXOVectorf& v) const {
  VEXOVectorf result = v;
  multiply(result);
  return result;
}

VEXODirectionf VEXO4x4Matrix::operator*(const VEXODirectionf& d) const {
  VEXODirectionf result = d;
  multiply(result);
  return result;
}

void VEXO4x4Matrix::GetComponents(VEXOVectorf& xAxis, VEXOVectorf& yAxis, VEXOVectorf& zAxis,
                                  VEXOPointf& origin) const {
  const float* m = elements_;
  xAxis.SetCoord(m[0], m[1], m[2]);
  yAxis.SetCoord(m[4], m[5], m[6]);
  zAxis.SetCoord(m[8], m[9], m[10]);
  origin = VEXOPointf(m[12], m[13], m[14]);
}

void VEXO4x4Matrix::GetComponents(VEXODirectionf& xAxis, VEXODirectionf& yAxis, VEXODirectionf& zAxis,
                                  VEXOPointf& origin) const {
  VEXODirectionf* axes[3] = {&xAxis, &yAxis, &zAxis};
  for (int r = 0; r < 3; ++r) {
    const float* row = elements_ + 4 * r;
    axes[r]->x = row[0], axes[r]->y = row[1], axes[r]->z = row[2];
  }
  origin = VEXOPointf(elements_[12], elements_[13], elements_[14]);
}

void VEXO4x4Matrix::SetComponents(const VEXOVectorf& xAxis, const VEXOVectorf& yAxis, const VEXOVectorf& zAxis,
                                  const VEXOPointf& origin) {
  setRow(0, xAxis.x, xAxis.y, xAxis.z, 0.0f);
  setRow(1, yAxis.x, yAxis.y, yAxis.z, 0.0f);
  setRow(2, zAxis.x, zAxis.y, zAxis.z, 0.0f);
  setRow(3, origin.x, origin.y, origin.z, 1.0f);
  fixDeterminant();
}

void VEXO4x4Matrix::SetComponents(const VEXODirectionf& xAxis, const VEXODirectionf& yAxis,
                                  const VEXODirectionf& zAxis, const VEXOPointf& origin) {
  SetComponents(VEXOVectorf(xAxis), VEXOVectorf(yAxis), VEXOVectorf(zAxis), origin);
}

void VEXO4x4Matrix::GetTranslation(VEXOVectorf& translation) const {
  translation.SetCoord(elements_[12], elements_[13], elements_[14]);
}

void VEXO4x4Matrix::SetTranslation(const VEXOVectorf& translation, float) {
  // No refresh is needed, as the determinant covers only the 3x3 block.
  elements_[12] = translation.x;
  elements_[13] = translation.y;
  elements_[14] = translation.z;
}

void VEXO4x4Matrix::GetInvertedMatrix(VEXO4x4Matrix& inverse) const {
  // Also true for a NaN determinant. The caller gets no signal beyond inverse keeping its previous
  // content.
  if (!(std::fabs(static_cast<double>(determinant_)) > kTiny))
    return;
  const float* m = elements_;
  const float d = determinant_;
  // The adjugate of the 3x3 block over its determinant.
  const float block[9] = {
      (m[5] * m[10] - m[6] * m[9]) / d, (m[2] * m[9] - m[1] * m[10]) / d, (m[1] * m[6] - m[2] * m[5]) / d,
      (m[6] * m[8] - m[4] * m[10]) / d, (m[0] * m[10] - m[2] * m[8]) / d, (m[2] * m[4] - m[0] * m[6]) / d,
      (m[4] * m[9] - m[5] * m[8]) / d,  (m[1] * m[8] - m[0] * m[9]) / d,  (m[0] * m[5] - m[1] * m[4]) / d};
  const float t[3] = {m[12], m[13], m[14]};
  float result[16];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      result[4 * r + c] = c < 3 ? block[3 * r + c] : 0.0f;
  // Undoing q = p x B + t gives p = q x B' - t x B', where B' is the inverse block. For scale 2
  // and translation (4, 0, 0), B' has 0.5 on its diagonal and row 3 starts with -2, so 1 maps to 6
  // and back to 1.
  for (int c = 0; c < 3; ++c)
    result[12 + c] = -(t[0] * block[c] + t[1] * block[3 + c] + t[2] * block[6 + c]);
  result[15] = 1.0f;
  std::copy(result, result + 16, inverse.elements_);
  inverse.fixDeterminant();
}

void VEXO4x4Matrix::ComputeInverseTransposeThirdColumnNormalized(float* column) const {
  // Row 2 of the inverse is column 2 of the adjugate's transpose: the
  // cofactors of the elements (j, 2) over the determinant, which expands
  // along that same column.
  double cofactor[4];
  double determinant = 0.0;
  for (int j = 0; j < 4; ++j) {
    // The three rows other than j, in increasing order as the cofactor sign rule expects.
    int rows[3], n = 0;
    for (int r = 0; r < 4; ++r)
      if (r != j)
        rows[n++] = r;
    const int columns[3] = {0, 1, 3};
    // The sign is that of (-1)^(j + 2), which depends on j alone.
    cofactor[j] = (j % 2 == 0 ? 1.0 : -1.0) * minor3(elements_, rows, columns);
    determinant += elements_[4 * j + 2] * cofactor[j];
  }
  const auto writeNoPlane = [column] {
    column[0] = column[1] = column[2] = 0.0f;
    column[3] = 1.0f;
  };
  // Only an exact zero is refused: the size of the determinant cancels in the normalisation below,
  // while its sign survives.
  if (determinant == 0.0)
    return writeNoPlane();
  double row[4];
  for (int j = 0; j < 4; ++j)
    row[j] = cofactor[j] / determinant;
  const double length = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
  // The finiteness test catches NaN and overflow from dividing by a very small determinant.
  if (length == 0.0 || !std::isfinite(length))
    return writeNoPlane();
  // The fourth component is divided by the same length, so the four numbers still describe the
  // same plane. It is zero when column 3 is (0, 0, 0, 1).
  for (int j = 0; j < 4; ++j)
    column[j] = static_cast<float>(row[j] / length);
}
