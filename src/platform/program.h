#pragma once

#include <functional>

namespace ionora {

// Ending the program: every window closes and no further window event runs. Tests
// replace the ending so that they can see that it happened.
class Program {
public:
    using Ender = std::function<void(int status)>;

    static void end(int status = 0);
    static Ender setEnder(Ender ender);
};

} // namespace ionora
