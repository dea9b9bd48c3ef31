#pragma once

#include <QLatin1StringView>

namespace ionora::settings {

// The maker's details and the web addresses shown by the program, kept in this one
// place. Where the maker has no real value yet, the reserved example forms stand in
// (example.org addresses, 555-01xx telephone numbers).

// Welcome screen and About box.
inline constexpr QLatin1StringView makerRightsLine{"(c) 2026 The Ionora Authors"};
inline constexpr QLatin1StringView makerNameLine{"Ionora Learning"};

// The maker's address block (help screen, About box).
inline constexpr QLatin1StringView makerCompany{"Ionora Learning"};
inline constexpr QLatin1StringView makerStreet{"100 Example Street"};
inline constexpr QLatin1StringView makerCityLine{"Springfield, ST 00000"};
inline constexpr QLatin1StringView makerTelephone{"(555) 555-0123"};

// The About box's notice. The terms of use let anyone pass on whole copies free of
// charge, so what the maker keeps back is any other kind of distribution.
inline constexpr QLatin1StringView distributionNotice{
    "Ionora is copyright (c) 2026 The Ionora Authors, who reserve all rights in it; it may "
    "not be distributed except whole, free of charge and with its terms of use."};

// The maker's web site (About box) and its catalogue of other software (help screen).
inline constexpr QLatin1StringView makerWebAddress{"https://www.example.org/ionora"};
inline constexpr QLatin1StringView makerCatalogueAddress{"https://www.example.org/software"};

// The resources window's six topics.
inline constexpr QLatin1StringView valenceAddress{
    "https://en.wikipedia.org/wiki/Valence_(chemistry)"};
inline constexpr QLatin1StringView formulaAddress{"https://en.wikipedia.org/wiki/Chemical_formula"};
inline constexpr QLatin1StringView bondsAddress{"https://www.bing.com/images/search?q=ionic+bonds"};
inline constexpr QLatin1StringView radicalCardsAddress{
    "https://quizlet.com/search?query=polyatomic-ions&type=sets"};
inline constexpr QLatin1StringView radicalQuizAddress{
    "https://www.sporcle.com/search/quizzes/?s=polyatomic+ions"};
inline constexpr QLatin1StringView periodicTableAddress{
    "https://pubchem.ncbi.nlm.nih.gov/periodic-table/"};

} // namespace ionora::settings
