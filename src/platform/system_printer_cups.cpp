#include "platform/system_printer.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <cups/cups.h>

namespace platform {

namespace {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

class CupsPrinter final : public SystemPrinter {
public:
    QStringList printerNames() override
    {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            if (!dests[i].instance) names << QString::fromUtf8(dests[i].name);
        }
        cupsFreeDests(count, dests);
        return names;
    }

    PrintSubmission sendRaw(const QString& printerName, const QByteArray& data, const QString& title) override
    {
        return submit(printerName, data, CUPS_FORMAT_RAW, title);
    }

    PrintSubmission printPicture(const QString& printerName, const QImage& picture, const QString& title) override
    {
        const QByteArray pdf = receiptPicturePdf(picture);
        if (pdf.isEmpty()) return PrintSubmission::failure(QStringLiteral("picture could not be drawn"));
        return submit(printerName, pdf, CUPS_FORMAT_PDF, title);
    }

private:
    PrintSubmission submit(const QString& printerName, const QByteArray& data, const char* format, const QString& title)
    {
        if (!printerNames().contains(printerName))
            return PrintSubmission::failure(QStringLiteral("printer not found: ") + printerName);
        const QByteArray name = printerName.toUtf8();
        const QByteArray jobTitle = title.toUtf8();
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), 0, nullptr);
        if (job <= 0) return PrintSubmission::failure(lastCupsError());
        if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), format, 1) !=
            HTTP_STATUS_CONTINUE) {
            const QString why = lastCupsError();
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(why);
        }
        if (cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) != HTTP_STATUS_CONTINUE) {
            const QString why = lastCupsError();
            cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(why);
        }
        if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
            return PrintSubmission::failure(lastCupsError());
        return PrintSubmission::success();
    }
};

}  // namespace

std::shared_ptr<SystemPrinter> defaultSystemPrinter()
{
    return std::make_shared<CupsPrinter>();
}

}  // namespace platform

#endif
