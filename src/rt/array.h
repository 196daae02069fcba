#pragma once
// Arrays with lower bounds, as the system declares them (-12 To 25, 0 To 640, ...).
// An index outside the bounds raises run-time error 9.
#include <algorithm>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "rt/error.h"

namespace rt {

template <typename T>
class Array {
public:
    Array() = default;
    Array(int lo, int hi) { ReDim(lo, hi); }

    void ReDim(int lo, int hi) {
        if (hi < lo - 1) Raise(9);
        lo_ = lo;
        data_.assign(static_cast<size_t>(hi - lo + 1), T{});
    }
    // Keeps the elements whose index is in both the old and the new bounds.
    void ReDimPreserve(int lo, int hi) {
        if (hi < lo - 1) Raise(9);
        std::vector<T> n(static_cast<size_t>(hi - lo + 1), T{});
        for (int i = std::max(lo, lo_); i <= std::min(hi, UBound()); ++i)
            n[static_cast<size_t>(i - lo)] = std::move(data_[static_cast<size_t>(i - lo_)]);
        lo_ = lo;
        data_ = std::move(n);
    }
    void ReDimPreserve(int hi) { ReDimPreserve(lo_, hi); }
    // Erase: every element back to its start value, bounds kept. Texts keep
    // their room: the field tables are erased for every line split.
    void Erase() {
        if constexpr (std::is_same_v<T, std::string>) {
            for (auto& e : data_) e.clear();
        } else {
            for (auto& e : data_) e = T{};
        }
    }

    int LBound() const { return lo_; }
    int UBound() const { return lo_ + static_cast<int>(data_.size()) - 1; }
    int Count() const { return static_cast<int>(data_.size()); }

    T& operator()(int i) { return data_[index(i)]; }
    const T& operator()(int i) const { return data_[index(i)]; }
    T& operator[](int i) { return data_[index(i)]; }
    const T& operator[](int i) const { return data_[index(i)]; }

private:
    size_t index(int i) const {
        if (i < lo_ || i > UBound()) Raise(9);
        return static_cast<size_t>(i - lo_);
    }
    int lo_ = 0;
    std::vector<T> data_;
};

template <typename T>
class Array2 {
public:
    Array2() = default;
    Array2(int lo1, int hi1, int lo2, int hi2) { ReDim(lo1, hi1, lo2, hi2); }

    void ReDim(int lo1, int hi1, int lo2, int hi2) {
        if (hi1 < lo1 - 1 || hi2 < lo2 - 1) Raise(9);
        lo1_ = lo1;
        hi1_ = hi1;
        lo2_ = lo2;
        hi2_ = hi2;
        data_.assign(static_cast<size_t>(hi1 - lo1 + 1) * static_cast<size_t>(hi2 - lo2 + 1), T{});
    }
    // Keeps the elements whose indices are in both the old and the new bounds.
    void ReDimPreserve(int lo1, int hi1, int lo2, int hi2) {
        Array2 n(lo1, hi1, lo2, hi2);
        for (int i = std::max(lo1, lo1_); i <= std::min(hi1, hi1_); ++i)
            for (int j = std::max(lo2, lo2_); j <= std::min(hi2, hi2_); ++j) n(i, j) = std::move((*this)(i, j));
        *this = std::move(n);
    }
    void Erase() {
        if constexpr (std::is_same_v<T, std::string>) {
            for (auto& e : data_) e.clear();
        } else {
            for (auto& e : data_) e = T{};
        }
    }

    int LBound(int dim = 1) const { return dim == 1 ? lo1_ : lo2_; }
    int UBound(int dim = 1) const { return dim == 1 ? hi1_ : hi2_; }

    T& operator()(int i, int j) { return data_[index(i, j)]; }
    const T& operator()(int i, int j) const { return data_[index(i, j)]; }

private:
    size_t index(int i, int j) const {
        if (i < lo1_ || i > hi1_ || j < lo2_ || j > hi2_) Raise(9);
        return static_cast<size_t>(i - lo1_) * static_cast<size_t>(hi2_ - lo2_ + 1) + static_cast<size_t>(j - lo2_);
    }
    int lo1_ = 0, hi1_ = -1, lo2_ = 0, hi2_ = -1;
    std::vector<T> data_;
};

}  // namespace rt
