#include "uFrmMain.h"

#include "CloseRefusal.h"
#include "FontMapping.h"
#include "uFrmSub.h"

TFrmMain* FrmMain = nullptr;

namespace {

constexpr TFormSettings kStoredSettings{192, 140, 346, 409, "FrmMain", {"MS Shell Dlg 2", -11}};
constexpr TFontSettings kMemoFont{"굴림체", -13};

// Six sample records (bytes 10-11 the month, 13-14 the value, each with a trailing blank) and a
// column ruler, every line followed by a line break.
const char16_t kInitialLines[] = u"001..|06|01|10| \n"
                                 u"002..|06|02|70| \n"
                                 u"003..|06|02|50| \n"
                                 u"004..|06|02|20| \n"
                                 u"005..|06|05|30| \n"
                                 u"006..|06|08|20| \n"
                                 u"1234567890123\n";

} // namespace

TFrmMain::TFrmMain(TApplication* Owner) : TForm(Owner, kStoredSettings), mmData(new TMemo(this))
{
    mmData->setObjectName(QStringLiteral("mmData"));
    mmData->setAccessibleName(QStringLiteral("데이터")); // a screen reader's only clue to the memo
    mmData->setGeometry(32, 40, 265, 289);
    mmData->SetFont(MapFont(kMemoFont));
    mmData->Lines->SetText(QString::fromUtf16(kInitialLines));
    new CloseRefusal(*mmData, this);
    OnCreate = [this](const void* Sender) {
        FormCreate(Sender);
    };
    DoCreate();
}

void TFrmMain::FormCreate(const void* /*Sender*/)
{
    SetLeft(0);
    SetTop(0);
    auto* chartWindow = new TFrmSub(nullptr, *mmData->Lines);
    FrmSub = chartWindow;
    FrmSub->Show();
    FrmSub->SetLeft(FrmMain->Left() + FrmMain->Width() + 4);
    FrmSub->SetTop(Top());
}
