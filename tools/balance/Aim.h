#pragma once
// What a calibration found, as numbers a later run can be given back exactly (--aim): each
// player says what its numbers are.
#include <vector>

namespace yc::balance {

using Aim = std::vector<float>;

}  // namespace yc::balance
