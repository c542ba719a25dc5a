#pragma once

// Opening a table by its name: the letters of the store's table names and the digits on keys,
// the typed name, and under the pad whether that table is empty or occupied and how many guests
// sit there. The select key opens the table once its state has been looked up.

#include <optional>

#include <QAbstractButton>
#include <QList>
#include <QWidget>

#include <qcorotask.h>

#include "models/general/floor_section/floor_section.h"
#include "ui/general/portrait_pos/widgets/table_navigator.h"
#include "ui/kit/page_context.h"

class QLabel;
class ConfirmNumberPad;

class EnterTableName : public QWidget {
    Q_OBJECT
public:
    static inline const QString kSearchTag = QStringLiteral("searchTable");
    static constexpr int kSearchMs = 500;

    EnterTableName(PageContext context, QWidget* parent = nullptr);

    // Each of A-Z and a-z that occurs in a table name, once, capitals first.
    static QString getTableLetters(const QList<FloorSection>& sections);
    // The first section holding a table named exactly `name`.
    static std::optional<FloorSection> findSectionByTableName(const QList<FloorSection>& sections, const QString& name);
    // "<name> -- <empty or occupied>" and " • <guests> <suffix>" (empty without guests).
    static QString getFirstPartHint(const FloorSectionTable& table);
    static QString getSecondPartHint(const FloorSectionTable& table);
    static QString getGuestSuffix(int guests);
    static QColor getTableStatusColor(const QString& status);

    const QString& entered() const { return m_text; }
    bool isDimmed() const { return m_dimmed; }
    const std::optional<FloorSectionTable>& lookedUp() const { return m_lookedUp; }
    QString hintText() const;

    void onLetter(const QString& key);
    void onBackspace();
    void select();
    QCoro::Task<> refreshTableStatus();

protected:
    void changeEvent(QEvent* event) override;

private:
    void textChanged();
    void showHint();
    void retranslate();

    PageContext m_context;
    QList<FloorSection> m_sections;
    QString m_text;
    bool m_dimmed = true;
    std::optional<FloorSectionTable> m_lookedUp;
    HomePageFloorTableNavigator m_navigator;
    QLabel* m_title;
    QLabel* m_typed;
    QLabel* m_hintFirst;
    QLabel* m_hintSecond;
    QLabel* m_refresh;
    ConfirmNumberPad* m_pad;
};
