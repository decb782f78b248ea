#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Numbers as files write them: "." decimals, optional sign (a "+" too) and
// exponent. Text that is not wholly one finite number is refused: "nan" and
// "inf", which the standard parser takes, are not values of a spectrum.
namespace nombres {

enum class TEtat { lu, illisible, nonFini };

struct TNombre {
    TEtat etat = TEtat::illisible;
    double valeur = 0;
};

TNombre lis(std::string_view t);
// The value when t is one finite number, nothing otherwise.
std::optional<double> reel(std::string_view t);
// A count: decimal digits only; nothing when it does not fit.
std::optional<std::uint64_t> entier(std::string_view t);
// A value in a message: up to 10 significant digits, "." decimals.
std::string texte(double x);

} // namespace nombres
