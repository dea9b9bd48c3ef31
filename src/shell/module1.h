#pragma once

#include "catalogue/catalogue.h"
#include "platform/randomsource.h"

#include <array>
#include <memory>

namespace ionora {

// The state every window shares: the catalogue tables and the self-test's order and
// counters. One instance belongs to the running application and is handed to each
// window; nothing here is a free global, so a test can build the application twice.
struct Module1 {
    static constexpr int ProblemSlots = 500;

    explicit Module1(QString installFolder)
        : catalogue(std::move(installFolder))
    {
    }

    const QString& installFolder() const { return catalogue.installFolder(); }

    Catalogue catalogue;

    std::array<int, ProblemSlots + 1> ProblemOrder{};
    int ProblemNumber = 0;
    int ProblemLimit = 0;

    // Replaceable so that a test can script the values a window draws.
    std::unique_ptr<RandomSource> random = std::make_unique<RandomSource>();
};

} // namespace ionora
