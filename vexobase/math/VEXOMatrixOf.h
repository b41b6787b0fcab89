#ifndef VEXOBASE_MATH_VEXOMATRIXOF_H
#define VEXOBASE_MATH_VEXOMATRIXOF_H

#include <cstdint>
#include <limits>
#include <utility>

#include <vexobase/core/VEXODynamicArray.h>
#include <vexobase/core/VEXOException.h>
#include <vexobase/core/VEXOMemoryManager.h>
#include <vexobase/math/VEXOPoint.h>

// A rectangular grid of u rows and v columns held by value: the control net
// of a spline surface (points or rational points), or its weights and
// knots. Element (i, j) is stored at i.v + j in a library dynamic array.
//
// Grids are values: copies and assignment copy the elements. elem() does
// not check its indices; keep them within 0..u-1 and 0..v-1. A size below
// zero is taken as zero.
template <class T>
class VEXOMatrixOf : public VEXOAllocated {
public:
  VEXOMatrixOf() : uSize_(0), vSize_(0) {}
  // u.v default elements: zero points, zero weight points of weight 0, 0.0.
  VEXOMatrixOf(int u, int v) : VEXOMatrixOf(u, v, T()) {}
  // u.v copies of fill.
  VEXOMatrixOf(int u, int v, const T& fill)
      : elements_(countOf(u, v), fill), uSize_(sizeOf(u)), vSize_(sizeOf(v)) {}
  // The first u.v values, row after row.
  VEXOMatrixOf(const T* values, int u, int v) : uSize_(sizeOf(u)), vSize_(sizeOf(v)) {
    const int n = countOf(u, v);
    elements_.reserve(n);
    for (int k = 0; k < n; ++k)
      elements_.add(values[k]);
  }
  VEXOMatrixOf(const VEXOMatrixOf& other)
      : VEXOAllocated(), elements_(other.elements_.copy()), uSize_(other.uSize_), vSize_(other.vSize_) {}
  VEXOMatrixOf& operator=(const VEXOMatrixOf& other) {
    if (this != &other) {
      elements_ = other.elements_.copy();
      uSize_ = other.uSize_;
      vSize_ = other.vSize_;
    }
    return *this;
  }
  ~VEXOMatrixOf() = default;

  int uSize() const { return uSize_; }
  int vSize() const { return vSize_; }

  T& elem(int i, int j) { return elements_[i * vSize_ + j]; }
  const T& elem(int i, int j) const { return elements_[i * vSize_ + j]; }

  VEXOMatrixOf copy() const { return *this; }

  // In place: element (i, j) moves to (j, i) and the sizes are exchanged.
  void transpose() {
    if (uSize_ == vSize_) {
      for (int i = 0; i < uSize_; ++i)
        for (int j = i + 1; j < vSize_; ++j)
          std::swap(elem(i, j), elem(j, i));
      return;
    }
    VEXODynamicArray<T> transposed;
    transposed.reserve(uSize_ * vSize_);
    for (int j = 0; j < vSize_; ++j)
      for (int i = 0; i < uSize_; ++i)
        transposed.add(elem(i, j));
    elements_ = transposed;
    std::swap(uSize_, vSize_);
  }

  // The block of rows firstRow..lastRow and columns firstColumn..lastColumn
  // (both ends included), in the argument order lastRow, lastColumn,
  // firstRow, firstColumn. A block that does not lie within the grid gives
  // the empty grid.
  VEXOMatrixOf subset(int lastRow, int lastColumn, int firstRow, int firstColumn) const {
    if (firstRow < 0 || firstColumn < 0 || lastRow < firstRow || lastColumn < firstColumn || lastRow >= uSize_ ||
        lastColumn >= vSize_)
      return VEXOMatrixOf();
    VEXOMatrixOf block;
    block.uSize_ = lastRow - firstRow + 1;
    block.vSize_ = lastColumn - firstColumn + 1;
    block.elements_.reserve(block.uSize_ * block.vSize_);
    for (int i = firstRow; i <= lastRow; ++i)
      for (int j = firstColumn; j <= lastColumn; ++j)
        block.elements_.add(elem(i, j));
    return block;
  }

private:
  static std::int32_t sizeOf(int n) { return n > 0 ? n : 0; }
  // The element count of a u x v grid; a grid the array's 32-bit count
  // cannot hold is an allocation failure.
  static int countOf(int u, int v) {
    const std::int64_t n = static_cast<std::int64_t>(sizeOf(u)) * sizeOf(v);
    if (n > std::numeric_limits<std::int32_t>::max())
      throw VEXOAllocException();
    return static_cast<int>(n);
  }

  VEXODynamicArray<T> elements_;
  std::int32_t uSize_;
  std::int32_t vSize_;
};

// Control points of a spline surface.
using VEXOMatrixOfVEXOPoint3D = VEXOMatrixOf<VEXOPoint3D>;
// Control points of a rational spline surface.
using VEXOMatrixOfVEXOWeightPoint3D = VEXOMatrixOf<VEXOWeightPoint3D>;
// Weights or knots.
using VEXOMatrixOfdouble = VEXOMatrixOf<double>;

#endif
