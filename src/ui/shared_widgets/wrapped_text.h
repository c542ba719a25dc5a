#pragma once

// Text wrapped to a few lines, the last one cut with an ellipsis when the text goes on.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QWidget>

// The lines of `text` at `width` in `font`, `maxLines` at most.
QStringList wrappedLines(const QString& text, const QFont& font, int width, int maxLines);

// A label of at most `maxLines` lines at its width, as high as the lines it shows.
class ClampedText : public QWidget {
    Q_OBJECT
public:
    ClampedText(int maxLines, QWidget* parent = nullptr);

    // Line breaks ("\n") in the text start new lines.
    void setText(const QString& text);
    QString text() const { return m_text; }
    // The lines shown at the present width.
    QStringList shownLines() const { return wrappedLines(m_text, font(), width(), m_maxLines); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    int m_maxLines;
    QString m_text;
};
