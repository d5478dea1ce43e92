#pragma once

#include "inspector/inspectorcontextheader.h"
#include "model/componenttype.h"

// The top of the component inspector: the kind's symbol, its name and "Component".
class ComponentTypeHeader : public InspectorContextHeader
{
    Q_OBJECT

public:
    explicit ComponentTypeHeader(ComponentType kind, QWidget *parent = nullptr);
    void setKind(ComponentType kind);
    ComponentType kind() const { return m_kind; }

private:
    ComponentType m_kind;
};
