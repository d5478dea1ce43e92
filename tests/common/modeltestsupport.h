#pragma once

#include "model/kioskproject.h"

#include <QJsonValue>
#include <QStringList>

#include <optional>
#include <ostream>
#include <string>

// The hand-written document in tests/data/full-project.kiosk: every member of every type, the
// optional ones both present and absent.
QByteArray fullProjectJson();

// `root` with the value at `path` (member keys, or array indices written as numbers) replaced,
// or removed when `value` is empty.
QJsonValue withChange(const QJsonValue &root, const QStringList &path,
                      const std::optional<QJsonValue> &value);

// A table case's description as a gtest name: every character but letters and digits becomes "_".
std::string caseName(const char *description);

// Readable gtest output for Qt texts.
void PrintTo(const QString &text, std::ostream *os);
