// The fair Qt window on its own, for the start-up figures (bench/fair_window.h says what it shows).
#include "fair_window.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    bench::FairWindow window;
    window.show();
    return QApplication::exec();
}
