#pragma once

#include <QWidget>

// What the inspector shows when a document is open but there is nothing to inspect.
class ModernEmptyInspectorContent : public QWidget
{
    Q_OBJECT

public:
    explicit ModernEmptyInspectorContent(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
