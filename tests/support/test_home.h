#pragma once

#include <QTemporaryDir>

// A home of this test process's own: preferences, data, caches and configuration go under a
// fresh folder, so tests running side by side never read or merge each other's settings. Made
// before the application (Qt reads the folders from the environment), removed when it ends. A
// child process inherits it only when its test passes the folders on in the child's environment,
// as the roads and the display relay do.
class TestHome {
public:
    TestHome();
    ~TestHome();
    TestHome(const TestHome&) = delete;
    TestHome& operator=(const TestHome&) = delete;

    QString path() const { return m_folder.path(); }

    // Points this process's home and its preference, data and cache folders under `home` (made
    // when missing); a child started afterwards inherits them.
    static void moveTo(const QString& home);

private:
    QTemporaryDir m_folder;
};
