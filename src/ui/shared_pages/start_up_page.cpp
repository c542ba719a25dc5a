#include "ui/shared_pages/start_up_page.h"

StartUpPage::StartUpPage(const PageContext& context) : Page(context) { setObjectName(QStringLiteral("StartUpPage")); }
