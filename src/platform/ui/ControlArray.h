#pragma once

#include <map>
#include <vector>

#include <QString>

#include "platform/runtime/RuntimeError.h"

namespace vesk::ui {

// The name a control array gives its element: "cmdPost(2)".
QString controlArrayName(const QString& name, int index);

// A control array: controls of one kind under one name, reached by index and usually
// sharing one handler that receives the index. Indexes need not be contiguous. The window owns the
// controls; the array only names and finds them.
//
//     ControlArray<QPushButton> cmdPost{QStringLiteral("cmdPost")};
//     cmdPost.add(0, new QPushButton(tr("&Post..."), this));
//     cmdPost.forEach([this](int index, QPushButton* button) {
//         connect(button, &QPushButton::clicked, this, [this, index] { cmdPost_Click(index); });
//     });
//     cmdPost(2)->setEnabled(false);
template <class Control> class ControlArray {
public:
    explicit ControlArray(QString name) : m_name(std::move(name)) {}

    const QString& name() const { return m_name; }

    // Names `control` "name(index)" and returns it.
    Control* add(int index, Control* control)
    {
        control->setObjectName(controlArrayName(m_name, index));
        m_controls[index] = control;
        return control;
    }

    // An index without an element raises error 340 ("Control array element does not exist").
    Control* operator()(int index) const
    {
        const auto found = m_controls.find(index);
        if (found == m_controls.end())
            throw RuntimeError(340, QStringLiteral("Control array element '%1' doesn't exist").arg(index));
        return found->second;
    }

    bool contains(int index) const { return m_controls.contains(index); }
    int count() const { return static_cast<int>(m_controls.size()); }

    std::vector<int> indexes() const
    {
        std::vector<int> indexes;
        for (const auto& element : m_controls)
            indexes.push_back(element.first);
        return indexes;
    }

    // `visit(index, control)` for every element, in index order.
    template <class Visit> void forEach(Visit visit) const
    {
        for (const auto& [index, control] : m_controls)
            visit(index, control);
    }

private:
    QString m_name;
    std::map<int, Control*> m_controls;
};

} // namespace vesk::ui
