#pragma once

#include <QMainWindow>

// The role's top-level window; the role's screens and overlays live inside it.
class RootWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit RootWindow(const QString& role, QWidget* parent = nullptr);

    static QString titleFor(const QString& role);
};
