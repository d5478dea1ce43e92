/*
 * Tests the tile address template read from the user defaults. A stored web address is used with
 * its surrounding blanks trimmed; its scheme may be upper case. Any other stored value, the empty
 * one included, gives the default and logs exactly one error, while a missing key gives the
 * default silently.
 */
#include "platform/applogger.h"
#include "platform/mapservice.h"
#include "platform/userdefaults.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(MapService, TheTileTemplateIsAWebAddressOrTheDefault)
{
    struct Case
    {
        std::optional<QString> stored;
        QString expected;
        bool logged;
    };
    const QString fallback = MapService::defaultTileUrlTemplate.toString();
    const Case cases[] = {
        {std::nullopt, fallback, false},
        {"https://tiles.example/{z}/{x}/{y}.png", "https://tiles.example/{z}/{x}/{y}.png", false},
        {" HTTP://127.0.0.1:8080/{z}/{x}/{y}.png ", "HTTP://127.0.0.1:8080/{z}/{x}/{y}.png", false},
        {"file:///srv/tiles/{z}/{x}/{y}.png", fallback, true},
        {"javascript:alert(1)//{z}", fallback, true},
        {"", fallback, true},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        UserDefaults defaults(dir.filePath("defaults.ini"));
        // Every case shares one defaults file, so the key is removed first to drop the value the
        // previous case stored.
        defaults.remove(MapService::tileUrlTemplateKey.toString());
        if (c.stored)
            defaults.setValue(MapService::tileUrlTemplateKey.toString(), *c.stored);
        // Built per case, so the error count starts at zero for each one.
        LogCapture log;
        EXPECT_EQ(MapService::tileUrlTemplate(defaults), c.expected)
            << c.stored.value_or("(none)").toStdString();
        EXPECT_EQ(log.errorMessages().size(), c.logged ? 1 : 0);
    }
}
