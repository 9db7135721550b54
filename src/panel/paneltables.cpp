/*
 * Gathers the grids of the buttons, sensitivity, LED blinking, LED control, sound and general
 * settings pages into one flat list, each paired with the caption of the page it sits on. The
 * grids are appended through a local helper in a fixed order, page by page.
 */
#include "paneltables.h"

#include "buttonspagetable.h"
#include "headertables.h"
#include "sensorpagetables.h"
#include "settingspagetables.h"

namespace PanelTables {

QList<NamedGrid> allGrids()
{
    QList<NamedGrid> grids;
    auto add = [&grids](const QString &page, const QList<PanelGrid> &list) {
        for (const PanelGrid &grid : list)
            grids.append({page, grid});
    };
    add(QStringLiteral("Konfiguracja przycisków"), ButtonsPageTable::all());
    add(QStringLiteral("Konfiguracja czułości"), SensorPageTables::sensitivity().allGrids());
    add(QStringLiteral("Konfiguracja mrugania diód LED"), SensorPageTables::ledBlinking().allGrids());
    add(QStringLiteral("Sterowanie diodami LED"), SensorPageTables::ledTest().allGrids());
    add(QStringLiteral("Konfiguracja dźwięku"), SensorPageTables::sound().allGrids());
    add(QStringLiteral("Ustawienia ogólne"), SettingsPageTables::allGrids());
    // The two header choice grids and the scroll settings have no grid list of their own here. So
    // they are wrapped under the general settings page, each scroll as a one-button push-button
    // grid whose only command is its save, labelled with that field's register.
    add(QStringLiteral("Ustawienia ogólne"), {HeaderTables::top().choices, HeaderTables::bottom().choices});
    for (const SettingsPageTables::ScrollSetting &scroll : SettingsPageTables::allScrolls())
        add(QStringLiteral("Ustawienia ogólne"), {{scroll.groupName, scroll.caption,
                                                   PanelRegisterMap::registerLabel(scroll.save.field),
                                                   PanelControlStyle::PushButton, 1, {scroll.save}, {}}});
    return grids;
}

} // namespace PanelTables
