#include "platform/system_printer.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <cups/cups.h>

#include <QImage>

namespace platform {

namespace {

QString lastCupsError()
{
    return QString::fromUtf8(cupsLastErrorString());
}

class CupsPrinter final : public SystemPrinter {
public:
    // Why the queue cannot print now (stopped, or refusing jobs); empty when it can.
    static QString queueRefusal(const QString& printerName)
    {
        cups_dest_t* dests = nullptr;
        const int count = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        const QByteArray name = printerName.toUtf8();
        QString why;
        if (cups_dest_t* dest = cupsGetDest(name.constData(), nullptr, count, dests)) {
            const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
            const char* accepting = cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
            if (state && QByteArray(state) == QByteArray::number(IPP_PSTATE_STOPPED))
                why = QStringLiteral("queue stopped: ") + printerName;
            else if (accepting && QByteArray(accepting) == "false")
                why = QStringLiteral("queue rejecting jobs: ") + printerName;
        }
        cupsFreeDests(count, dests);
        return why;
    }

    // The job's state as the spooler holds it now; pending when the spooler no longer lists it.
    static ipp_jstate_t jobState(const QByteArray& printerName, int jobId)
    {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printerName.constData(), 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == jobId) state = jobs[i].state;
        cupsFreeJobs(count, jobs);
        return state;
    }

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
        return submit(printerName, data, CUPS_FORMAT_RAW, title, {});
    }

    PrintSubmission printPicture(const QString& printerName, const QImage& picture, const QString& title) override
    {
        const QByteArray pdf = receiptPicturePdf(picture);
        if (pdf.isEmpty()) return PrintSubmission::failure(QStringLiteral("picture could not be drawn"));
        const double heightPoints = std::max(1.0, picture.height() * 72.0 / receiptPrinterDpi);
        // The page is the receipt's own size, upright: never an A4 sheet turned on its side.
        const QByteArray media = "Custom." + QByteArray::number(receiptPageWidthPoints, 'f', 0) + "x" +
                                 QByteArray::number(heightPoints, 'f', 0);
        return submit(printerName, pdf, CUPS_FORMAT_PDF, title, {{"media", media}, {"orientation-requested", "3"}});
    }

private:
    PrintSubmission submit(const QString& printerName, const QByteArray& data, const char* format, const QString& title,
                           const QList<std::pair<QByteArray, QByteArray>>& jobOptions)
    {
        if (!printerNames().contains(printerName))
            return PrintSubmission::failure(QStringLiteral("printer not found: ") + printerName);
        if (const QString why = queueRefusal(printerName); !why.isEmpty()) return PrintSubmission::failure(why);
        const QByteArray name = printerName.toUtf8();
        const QByteArray jobTitle = title.toUtf8();
        cups_option_t* options = nullptr;
        int optionCount = 0;
        for (const auto& [key, value] : jobOptions)
            optionCount = cupsAddOption(key.constData(), value.constData(), optionCount, &options);
        const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), optionCount, options);
        cupsFreeOptions(optionCount, options);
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
        // A queue stopped meanwhile holds the job: take it back, so the retry is the only copy.
        const ipp_jstate_t state = jobState(name, job);
        if (state == IPP_JSTATE_HELD || state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_ABORTED ||
            state == IPP_JSTATE_CANCELED) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(QStringLiteral("job not printed, queue held it: ") + printerName);
        }
        if (const QString why = queueRefusal(printerName); !why.isEmpty()) {
            cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(QStringLiteral("job not printed, ") + why);
        }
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
