#include <cstdio>
#include <cstdlib>
#include <exception>

// What runs when an exception is thrown where nothing catches it. The C++ runtime's own handler of
// this name tells the exception's type, and to spell it links the whole name demangler: a seventh of
// the executable for a line nobody sees in a program without a console. Defined here, among the
// program's own objects, it is found before the runtime's, which then stays out of the link; the
// runtime installs it as the default handler all the same.
namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::fputs("Quorvane：程序内部错误，已中止。\n", stderr);
    std::abort();
}

} // namespace __gnu_cxx
