/*
 * Prints through CUPS, whose functions are looked up at run time, so the program also starts where
 * the library is absent. Raw bytes and pictures, the latter first made into a PDF, both end in
 * submit, which checks the queue, creates a job, sends one document and then looks at the queue
 * again. A failure comes back as a text in PrintSubmission. No state is kept between calls except
 * the loaded library, so queue details are fetched anew whenever they are needed.
 */
#include "platform/system_printer.h"

#include <QtGlobal>

#ifndef Q_OS_WIN

#include <cups/cups.h>

#include <QImage>

#include "platform/library_table.h"

namespace platform {

namespace {

// The print library (and the TLS, Kerberos and service-discovery libraries it brings) is loaded
// when the program first prints or lists printers, not at start: most starts never print.
struct CupsLibrary {
// clang-format off
#define KORVESSA_CUPS_FUNCTIONS(X)                                                                 \
    X(cupsLastErrorString) X(cupsGetDests2) X(cupsGetDest) X(cupsGetOption) X(cupsFreeDests)         \
    X(cupsGetJobs2) X(cupsFreeJobs) X(cupsAddOption) X(cupsFreeOptions) X(cupsCreateJob)             \
    X(cupsStartDocument) X(cupsWriteRequestData) X(cupsFinishDocument) X(cupsCancelJob2)
    // clang-format on
    KORVESSA_CUPS_FUNCTIONS(KORVESSA_LIBRARY_POINTER)
    bool loaded = false;

    // The library once loaded, or nullptr where it cannot be (every function is needed).
    static const CupsLibrary* get()
    {
        // The static is initialised once, even with several threads calling, and a failed load is
        // remembered too: a library installed later is found only after a restart.
        static const CupsLibrary library = [] {
            CupsLibrary l;
            QLibrary file(QStringLiteral("cups"), 2);
            if (!file.load()) return l;
            // The same function list declares the pointers and resolves them, so a function added
            // to the list gets both.
            l.loaded = KORVESSA_LIBRARY_RESOLVE_ALL(KORVESSA_CUPS_FUNCTIONS, file, l);
            return l;  // never unloaded: the functions stay in use
        }();
        return library.loaded ? &library : nullptr;
    }
#undef KORVESSA_CUPS_FUNCTIONS
};

const QString kNoPrintLibrary = QStringLiteral("print library (libcups) not available");

class CupsPrinter final : public SystemPrinter {
public:
    QStringList printerNames() override
    {
        // A missing library gives the same empty list as a system without queues; submit is where
        // the two are told apart.
        const CupsLibrary* cups = CupsLibrary::get();
        return cups ? printerNames(*cups) : QStringList();
    }

    PrintSubmission sendRaw(const QString& printerName, const QByteArray& data, const QString& title) override
    {
        return submit(printerName, data, CUPS_FORMAT_RAW, title, {});
    }

    PrintSubmission printPicture(const QString& printerName, const QImage& picture, const QString& title) override
    {
        const QByteArray pdf = receiptPicturePdf(picture);
        if (pdf.isEmpty()) return PrintSubmission::failure(QStringLiteral("picture could not be drawn"));
        // Must stay the same formula as in receiptPageLayout, or the media would not match the PDF
        // page. A picture 1000 pixels high gives 354.68 points, rounded in the text to
        // "Custom.204x355".
        const double heightPoints = std::max(1.0, picture.height() * 72.0 / receiptPrinterDpi);
        // The page is the receipt's own size, upright: never an A4 sheet turned on its side.
        const QByteArray media = "Custom." + QByteArray::number(receiptPageWidthPoints, 'f', 0) + "x" +
                                 QByteArray::number(heightPoints, 'f', 0);
        return submit(printerName, pdf, CUPS_FORMAT_PDF, title, {{"media", media}, {"orientation-requested", "3"}});
    }

private:
    static QString lastCupsError(const CupsLibrary& cups) { return QString::fromUtf8(cups.cupsLastErrorString()); }

    static QStringList printerNames(const CupsLibrary& cups)
    {
        cups_dest_t* dests = nullptr;
        const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        QStringList names;
        for (int i = 0; i < count; ++i) {
            // An entry with an instance is a saved set of options for a queue, not another
            // printer, so it is left out.
            if (!dests[i].instance) names << QString::fromUtf8(dests[i].name);
        }
        cups.cupsFreeDests(count, dests);
        return names;
    }

    // Why the queue cannot print now (stopped, or refusing jobs); empty when it can.
    static QString queueRefusal(const CupsLibrary& cups, const QString& printerName)
    {
        // Fetched again on each call, so that the check after sending sees the queue's present
        // state and not the earlier one.
        cups_dest_t* dests = nullptr;
        const int count = cups.cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
        const QByteArray name = printerName.toUtf8();
        QString why;
        // A queue that is not found also gives an empty reason, which is why submit checks the
        // name first.
        if (cups_dest_t* dest = cups.cupsGetDest(name.constData(), nullptr, count, dests)) {
            const char* state = cups.cupsGetOption("printer-state", dest->num_options, dest->options);
            const char* accepting = cups.cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
            // Option values are texts, so the state number is turned into text for the comparison:
            // stopped is "5".
            if (state && QByteArray(state) == QByteArray::number(IPP_PSTATE_STOPPED))
                why = QStringLiteral("queue stopped: ") + printerName;
            else if (accepting && QByteArray(accepting) == "false")
                why = QStringLiteral("queue rejecting jobs: ") + printerName;
        }
        // The state and accepting pointers lie inside dests, so they must not be used after this.
        cups.cupsFreeDests(count, dests);
        return why;
    }

    // The job's state as the spooler holds it now; pending when the spooler no longer lists it.
    static ipp_jstate_t jobState(const CupsLibrary& cups, const QByteArray& printerName, int jobId)
    {
        cups_job_t* jobs = nullptr;
        // Asks for jobs of all users and for finished ones too, so a short job that has already
        // printed is still found.
        const int count = cups.cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, printerName.constData(), 0, CUPS_WHICHJOBS_ALL);
        ipp_jstate_t state = IPP_JSTATE_PENDING;
        for (int i = 0; i < count; ++i)
            if (jobs[i].id == jobId) state = jobs[i].state;
        cups.cupsFreeJobs(count, jobs);
        return state;
    }

    // The order matters: the queue is checked before a job exists, so a refusal there leaves
    // nothing to cancel. Once the job is created, a failure to start or write the document cancels
    // it, so that no partial job stays in the queue.
    PrintSubmission submit(const QString& printerName, const QByteArray& data, const char* format, const QString& title,
                           const QList<std::pair<QByteArray, QByteArray>>& jobOptions)
    {
        const CupsLibrary* library = CupsLibrary::get();
        if (!library) return PrintSubmission::failure(kNoPrintLibrary);
        const CupsLibrary& cups = *library;
        if (!printerNames(cups).contains(printerName))
            return PrintSubmission::failure(QStringLiteral("printer not found: ") + printerName);
        if (const QString why = queueRefusal(cups, printerName); !why.isEmpty()) return PrintSubmission::failure(why);
        const QByteArray name = printerName.toUtf8();
        const QByteArray jobTitle = title.toUtf8();
        cups_option_t* options = nullptr;
        int optionCount = 0;
        // cupsAddOption may move the array and returns the new count, so both are carried from one
        // round to the next.
        for (const auto& [key, value] : jobOptions)
            optionCount = cups.cupsAddOption(key.constData(), value.constData(), optionCount, &options);
        const int job =
            cups.cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), jobTitle.constData(), optionCount, options);
        // The job has been requested by now, so the options are freed before the result is tested,
        // which covers both outcomes.
        cups.cupsFreeOptions(optionCount, options);
        if (job <= 0) return PrintSubmission::failure(lastCupsError(cups));
        // The final 1 marks this as the job's last document, so the spooler need not wait for
        // more.
        if (cups.cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, jobTitle.constData(), format, 1) !=
            HTTP_STATUS_CONTINUE) {
            // Read before cancelling, because the cancel is a CUPS request of its own and would
            // replace the error text.
            const QString why = lastCupsError(cups);
            cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(why);
        }
        if (cups.cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) !=
            HTTP_STATUS_CONTINUE) {
            const QString why = lastCupsError(cups);
            // Ends the open document request first, as the cancel goes over the same connection.
            cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
            cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(why);
        }
        if (cups.cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
            return PrintSubmission::failure(lastCupsError(cups));
        // A queue stopped meanwhile holds the job: take it back, so the retry is the only copy.
        const ipp_jstate_t state = jobState(cups, name, job);
        if (state == IPP_JSTATE_HELD || state == IPP_JSTATE_STOPPED || state == IPP_JSTATE_ABORTED ||
            state == IPP_JSTATE_CANCELED) {
            cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(QStringLiteral("job not printed, queue held it: ") + printerName);
        }
        // A job waiting in a queue that has just stopped can still be listed as pending, which the
        // test above lets through, so the queue itself is asked once more.
        if (const QString why = queueRefusal(cups, printerName); !why.isEmpty()) {
            cups.cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
            return PrintSubmission::failure(QStringLiteral("job not printed, ") + why);
        }
        // Success means the spooler took the job, which may still be waiting or printing, not that
        // paper came out.
        return PrintSubmission::success();
    }
};

}  // namespace

// Each call makes a new object, which costs little: it has no fields, and the loaded library is
// shared.
std::shared_ptr<SystemPrinter> defaultSystemPrinter()
{
    return std::make_shared<CupsPrinter>();
}

}  // namespace platform

#endif
