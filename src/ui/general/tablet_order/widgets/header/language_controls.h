#pragma once

// Language choice of the table-side screens: English and the store's one second language. A
// choice switches the interface language, sets the language index (1 English, 2 the second
// language) and renews the language refresh key; nothing is stored in the preferences.

#include <functional>

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include "ui/shared_widgets/custom_dropdown_overlay.h"
#include "ui/shell/overlay_of.h"

class ProviderContainer;
class QLabel;

namespace tablet_language {
// The interface language code: "en" for "en_US", else the whole locale text ("zh-Hant").
QString currentCode();
// The store's second language, "zh-Hant" when none is configured.
QString storeSecond();
// Switches the interface language of the window around `anywhere` and sets the index.
void switchTo(QWidget* anywhere, ProviderContainer& container, const QString& locale, int index);
// The e-menu's choice by label ("English", "中文" or "Español"): switches the language, sets the
// index and renews the language refresh key. False (nothing changed) for any other label, and for
// "中文" when the store's second language is not Chinese.
bool choose(QWidget* anywhere, ProviderContainer& container, const QString& label);
// The header's toggle: English goes to the second language, anything else back to English.
void toggle(QWidget* anywhere, ProviderContainer& container);
}  // namespace tablet_language

// The entries of a language list, closed with the chosen one.
class LanguageListDropdown : public OverlayOf<QString, AnchoredDropdown> {
    Q_OBJECT
public:
    LanguageListDropdown(QWidget* field, const QStringList& entries);
    QSize sizeHint() const override;

private:
    int m_rows;
};

// The home page's language list: "English" and the long label of the second language.
class HomePageLanguageDropdown : public QAbstractButton {
    Q_OBJECT
public:
    explicit HomePageLanguageDropdown(QWidget* parent = nullptr);

    QStringList getLanguages() const;
    void _selectedLanguage(const QString& label);
    QString selected() const { return m_selected; }
    QString shown() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> open();
    QString m_selected = QStringLiteral("English");
};

// A language dialog: the fixed title "Language", "English" and the second language's entry, a
// check mark at the current one. It never closes itself; a tap outside closes it.
class LanguageDialog : public OverlayOf<void> {
    Q_OBJECT
public:
    LanguageDialog(const PageContext& context, std::function<QString()> getCurrentLanguage,
                   std::function<void(const QString&)> onSelect);
    QSize sizeHint() const override;
    QStringList entries() const;
    // The entry the check mark stands at.
    QString checked() const;

protected:
    void retranslate() override;

private:
    std::function<QString()> m_current;
    std::function<void(const QString&)> m_onSelect;
    QList<QAbstractButton*> m_rows;
};

// The compact language button of the e-menu headers ("EN", "中文", "ES" and an arrow).
class LanguageDropdown : public QAbstractButton {
    Q_OBJECT
public:
    LanguageDropdown(double textSize, QColor textColor, QColor arrowColor, QWidget* parent = nullptr);

    static QString getLanguageState();
    static QString getCurrentLanguage();
    void _selectedLanguage(const QString& entry);
    QString label() const { return m_label; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> showLanguageDialog();

    double m_textSize;
    QColor m_textColor;
    QColor m_arrowColor;
    QString m_label;
};
