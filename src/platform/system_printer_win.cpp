#include "platform/system_printer.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <winspool.h>

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace platform {

namespace {

QString lastWindowsError()
{
    return QStringLiteral("Windows error %1").arg(GetLastError());
}

class WindowsSpooler final : public SystemPrinter {
public:
    QStringList printerNames() override { return QPrinterInfo::availablePrinterNames(); }

    PrintSubmission sendRaw(const QString& printerName, const QByteArray& data, const QString& title) override
    {
        std::wstring name = printerName.toStdWString();
        std::wstring docName = title.toStdWString();
        wchar_t dataType[] = L"RAW";
        HANDLE printer = nullptr;
        if (!OpenPrinterW(name.data(), &printer, nullptr)) return PrintSubmission::failure(lastWindowsError());
        DOC_INFO_1W doc{docName.data(), nullptr, dataType};
        PrintSubmission result = PrintSubmission::success();
        if (StartDocPrinterW(printer, 1, reinterpret_cast<LPBYTE>(&doc)) == 0) {
            result = PrintSubmission::failure(lastWindowsError());
        } else {
            DWORD written = 0;
            const bool page = StartPagePrinter(printer);
            const bool wrote =
                page && WritePrinter(printer, const_cast<char*>(data.constData()), DWORD(data.size()), &written) &&
                written == DWORD(data.size());
            if (page) EndPagePrinter(printer);
            if (!EndDocPrinter(printer) || !wrote) result = PrintSubmission::failure(lastWindowsError());
        }
        ClosePrinter(printer);
        return result;
    }

    // The spooler prints through the printer driver: the same one-page layout as the PDF, drawn
    // straight onto the printer.
    PrintSubmission printPicture(const QString& printerName, const QImage& picture, const QString& title) override
    {
        const QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
        if (info.isNull()) return PrintSubmission::failure(QStringLiteral("printer not found: ") + printerName);
        if (picture.isNull()) return PrintSubmission::failure(QStringLiteral("picture could not be drawn"));
        QPrinter printer(info, QPrinter::HighResolution);
        printer.setDocName(title);
        printer.setResolution(receiptPrinterDpi);
        printer.setPageLayout(receiptPageLayout(picture));
        QPainter painter;
        if (!painter.begin(&printer))
            return PrintSubmission::failure(QStringLiteral("printer could not start the job"));
        painter.drawImage(receiptPictureRect(picture.size(), painter.viewport()), picture);
        if (!painter.end()) return PrintSubmission::failure(QStringLiteral("printer did not take the job"));
        return PrintSubmission::success();
    }
};

}  // namespace

std::shared_ptr<SystemPrinter> defaultSystemPrinter()
{
    return std::make_shared<WindowsSpooler>();
}

}  // namespace platform

#endif
