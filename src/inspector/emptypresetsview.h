#pragma once

#include <QWidget>

// What the presets sheet shows when the kind has no presets: a brush and a hint on saving them.
class EmptyPresetsView : public QWidget
{
    Q_OBJECT

public:
    explicit EmptyPresetsView(QWidget *parent = nullptr);
};
