#pragma once

#include "scenario_table.h"

#include <QString>
#include <QStringList>
#include <QTest>

// The scenario table (scenario_table.h) as Qt Test data rows.
Q_DECLARE_METATYPE(forms::SuperBtnState)

namespace scenarios {

inline void addColumns() {
    QTest::addColumn<QString>("steps");
    QTest::addColumn<forms::SuperBtnState>("finalState");
    QTest::addColumn<QString>("effects"); // "sound" and "clicked" in the order they happened
}

inline void addRows(bool withKeysTheWindowTakes) {
    for (const Scenario& scenario : Table) {
        if (scenario.keysTheWindowTakes && !withKeysTheWindowTakes)
            continue;
        QTest::newRow(scenario.name) << QString::fromLatin1(scenario.steps) << scenario.finalState
                                     << QString::fromLatin1(scenario.effects);
    }
}

inline QString joined(const QStringList& effects) {
    return effects.join(QLatin1Char(' '));
}

} // namespace scenarios
