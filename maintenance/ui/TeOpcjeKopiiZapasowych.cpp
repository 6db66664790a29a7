/*
 * Builds a three-tab window for large and small backup options and a restore list. The constructor
 * loads the stored backup options into the controls, and they are written back through
 * ZapiszZKontrolek whenever the dialog finishes, because done is overridden. The restore tab is
 * filled only when needed: switching to it, or restoring from it, calls WypelnijKopie. That method
 * first pushes the folder currently typed in the combo box into the options, so the list matches
 * the edited folder. Restoring reads the selected entry's HTML text and takes the archive name
 * from between its <z> and </z> markers.
 */
#include "maintenance/ui/TeOpcjeKopiiZapasowych.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "base/Kodowanie.h"
#include "maintenance/KopieZapasowe.h"
#include "maintenance/MalaKopia.h"
#include "maintenance/ui/OknaSerwisu.h"
#include "store/Foldery.h"
#include "widgets/ui/PomocOkien.h"
#include "widgets/ui/TekstQt.h"
#include "widgets/ui/TqpdHTMListbox.h"
#include "widgets/ui/TqpdHtmlLabel.h"

namespace drogowid {
namespace {

// A day-count spin box limited to 1..3650 with a " dni" suffix, used for the interval and both age
// limits. A stored value outside that range is clamped by QSpinBox when it is shown.
QSpinBox* Dni(QWidget* rodzic) {
  auto* s = new QSpinBox(rodzic);
  s->setRange(1, 3650);
  s->setSuffix(Q(" dni"));
  return s;
}

}  // namespace

TeOpcjeKopiiZapasowych::TeOpcjeKopiiZapasowych(bool zakladkaOdtwarzania, QWidget* rodzic)
    : QDialog(rodzic) {
  setObjectName("TeOpcjeKopiiZapasowych");
  setWindowTitle(Q("Opcje kopii zapasowych"));
  pcKopie = new QTabWidget(this);

  // "Duże kopie"
  auto* duze = new QWidget(pcKopie);
  cbFolder = new QComboBox(duze);
  cbFolder->setEditable(true);
  const std::string domyslny = BackupFolder();
  cbFolder->addItem(DoQt(ProgramFolder()));
  // The separator sits at index 1, right after the program folder item.
  cbFolder->insertSeparator(1);
  // Only this item carries item data, the bare path, so the activation handler can swap the
  // labelled display text for the plain path.
  cbFolder->addItem(DoQt(domyslny) + Q("   (domyślny)"), DoQt(domyslny));
  cbFolder->addItem(DoQt(FolderDokumentow()));
  cbFolder->addItem(DoQt(FolderPulpitu()));
  // When the chosen item has data (only the default-folder item), the edit text becomes the stored
  // path. This keeps the "   (domyślny)" label out of the folder that later gets saved.
  connect(cbFolder, &QComboBox::activated, this, [this](int i) {
    const QVariant dane = cbFolder->itemData(i);
    if (dane.isValid()) cbFolder->setEditText(dane.toString());
  });
  bPokazFolder = new QPushButton(Q("Pokaż zawartość folderu..."), duze);
  // The folder opens in the system file browser only when the typed text converts and the folder
  // exists; otherwise the click does nothing.
  connect(bPokazFolder, &QPushButton::clicked, this, [this] {
    const auto folder = ZQt(cbFolder->currentText());
    if (folder && FolderIstnieje(*folder))
      QDesktopServices::openUrl(
          QUrl::fromLocalFile(QString::fromStdString(DoSystemuPlikow(*folder).string())));
  });
  cbDuze = new QCheckBox(duze);
  seCoDni = Dni(duze);
  rbDuzeAutomatycznie = new QRadioButton(duze);
  rbDuzeZapytaj = new QRadioButton(duze);
  rbDuzeNie = new QRadioButton(duze);
  auto* grupaDuze = new QButtonGroup(duze);
  // One button group per tab makes its radio buttons mutually exclusive.
  for (auto* rb : {rbDuzeAutomatycznie, rbDuzeZapytaj, rbDuzeNie}) grupaDuze->addButton(rb);
  seDuzePoDniach = Dni(duze);
  auto* ukladDuze = new QVBoxLayout(duze);
  auto* wierszFolderu = new QHBoxLayout;
  wierszFolderu->addWidget(cbFolder, 1);
  wierszFolderu->addWidget(bPokazFolder);
  ukladDuze->addWidget(new QLabel(Q("Folder kopii zapasowych:"), duze));
  ukladDuze->addLayout(wierszFolderu);
  ukladDuze->addWidget(
      PolaZOpisem(cbDuze, cp("wykonuj <b>duże kopie</b> zapasowe<br><font size=\"7\">"
                             "Duża kopia zawiera wszystkie pliki danych naszych "
                             "programów, spakowane w jednym archiwum.</font>")));
  auto* formDuze = new QFormLayout;
  formDuze->addRow(Q("kopia co:"), seCoDni);
  ukladDuze->addLayout(formDuze);
  ukladDuze->addWidget(
      PolaZOpisem(rbDuzeAutomatycznie, cp("usuwaj <b>automatycznie</b> stare kopie")));
  ukladDuze->addWidget(PolaZOpisem(rbDuzeZapytaj, cp("<b>zapytaj</b>, czy usunąć stare kopie")));
  ukladDuze->addWidget(PolaZOpisem(rbDuzeNie, cp("<b>nie usuwaj</b> starych kopii")));
  auto* formDuze2 = new QFormLayout;
  formDuze2->addRow(Q("stara kopia to kopia starsza niż:"), seDuzePoDniach);
  ukladDuze->addLayout(formDuze2);
  ukladDuze->addStretch();
  pcKopie->addTab(duze, Q("Duże kopie"));

  // "Małe kopie"
  auto* male = new QWidget(pcKopie);
  cbMale = new QCheckBox(male);
  rbMaleAutomatycznie = new QRadioButton(male);
  rbMaleNie = new QRadioButton(male);
  auto* grupaMale = new QButtonGroup(male);
  for (auto* rb : {rbMaleAutomatycznie, rbMaleNie}) grupaMale->addButton(rb);
  seMalePoDniach = Dni(male);
  auto* ukladMale = new QVBoxLayout(male);
  ukladMale->addWidget(PolaZOpisem(cbMale, cp("wykonuj <b>małe kopie</b> zapasowe")));
  ukladMale->addWidget(
      PolaZOpisem(rbMaleAutomatycznie, cp("usuwaj <b>automatycznie</b> stare kopie")));
  ukladMale->addWidget(PolaZOpisem(rbMaleNie, cp("<b>nie usuwaj</b> starych kopii")));
  auto* formMale = new QFormLayout;
  formMale->addRow(Q("stara kopia to kopia starsza niż:"), seMalePoDniach);
  ukladMale->addLayout(formMale);
  ukladMale->addStretch();
  pcKopie->addTab(male, Q("Małe kopie"));

  // "Odtwarzanie danych"
  auto* odtwarzanie = new QWidget(pcKopie);
  lbKopieW = new TqpdHtmlLabel({}, odtwarzanie);
  lbKopie = new TqpdHTMListbox(odtwarzanie);
  lbKopie->setMinimumHeight(200);
  lbKopie->UstawPrzewijanieWPoziomie(true);
  bOdtworz = new QPushButton(Q("Odtwórz z tej kopii"), odtwarzanie);
  // The restore button, a double click and a link click all run the restore through
  // WykonajZKomunikatem. A link click first selects the clicked row, so bOdtworzClick reads that
  // row.
  connect(bOdtworz, &QPushButton::clicked, this,
          [this] { WykonajZKomunikatem([this] { bOdtworzClick(); }); });
  connect(lbKopie, &TqpdHTMListbox::DblClick, this,
          [this] { WykonajZKomunikatem([this] { bOdtworzClick(); }); });
  connect(lbKopie, &TqpdHTMListbox::KlikLinku, this, [this](int indeks, const QString&) {
    lbKopie->UstawIndeks(indeks);
    WykonajZKomunikatem([this] { bOdtworzClick(); });
  });
  cbKopiaPrzed = new QCheckBox(
      Q("przed próbą odtworzenia zrób kopię aktualnie istniejących danych"), odtwarzanie);
  auto* ukladOdtw = new QVBoxLayout(odtwarzanie);
  ukladOdtw->addWidget(lbKopieW);
  ukladOdtw->addWidget(lbKopie, 1);
  ukladOdtw->addWidget(bOdtworz, 0, Qt::AlignRight);
  ukladOdtw->addWidget(cbKopiaPrzed);
  // The returned tab index is captured so the currentChanged handler and the constructor's last
  // step can compare against it.
  const int zakladkaOdtw = pcKopie->addTab(odtwarzanie, Q("Odtwarzanie danych"));
  connect(pcKopie, &QTabWidget::currentChanged, this, [this, zakladkaOdtw](int i) {
    if (i == zakladkaOdtw) WypelnijKopie();
  });

  auto* przyciski = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(przyciski, &QDialogButtonBox::accepted, this, &QDialog::accept);
  auto* uklad = new QVBoxLayout(this);
  uklad->addWidget(pcKopie);
  uklad->addWidget(przyciski);
  resize(560, 460);

  // Options are shown only after every control exists. Making the restore tab current afterwards
  // fires currentChanged, which fills the list using the folder just loaded. Otherwise the list
  // stays empty until the user opens that tab.
  PokazOpcje();
  if (zakladkaOdtwarzania) pcKopie->setCurrentIndex(zakladkaOdtw);
}

void TeOpcjeKopiiZapasowych::PokazOpcje() {
  const auto& o = OpcjeKopii();
  // An empty stored path shows BackupFolder() instead, so the combo never opens blank.
  cbFolder->setEditText(DoQt(o.sciezkaKopii.empty() ? BackupFolder() : o.sciezkaKopii));
  cbDuze->setChecked(o.wykonujDuze);
  seCoDni->setValue(o.duzeCoDni);
  rbDuzeAutomatycznie->setChecked(o.kasujDuzeAutomatycznie);
  // Exactly one of the three large-backup radios ends up checked: automatic wins over ask, and
  // both flags false means do not delete. Example: automatic=false and ask=true checks
  // rbDuzeZapytaj.
  rbDuzeZapytaj->setChecked(!o.kasujDuzeAutomatycznie && o.kasujDuzeZapytaj);
  rbDuzeNie->setChecked(!o.kasujDuzeAutomatycznie && !o.kasujDuzeZapytaj);
  seDuzePoDniach->setValue(o.kasujDuzePoDniach);
  cbMale->setChecked(o.wykonujMale);
  rbMaleAutomatycznie->setChecked(o.kasujMaleAutomatycznie);
  rbMaleNie->setChecked(!o.kasujMaleAutomatycznie);
  seMalePoDniach->setValue(o.kasujMalePoDniach);
}

void TeOpcjeKopiiZapasowych::ZapiszZKontrolek() {
  auto& o = OpcjeKopii();
  // The folder is overwritten only when the trimmed text converts; a failed conversion keeps the
  // previously stored path.
  if (const auto folder = ZQt(cbFolder->currentText().trimmed())) o.sciezkaKopii = *folder;
  o.wykonujDuze = cbDuze->isChecked();
  o.duzeCoDni = seCoDni->value();
  o.kasujDuzeAutomatycznie = rbDuzeAutomatycznie->isChecked();
  // rbDuzeNie has no field of its own. It is stored as both flags false, which PokazOpcje turns
  // back into that button.
  o.kasujDuzeZapytaj = rbDuzeZapytaj->isChecked();
  o.kasujDuzePoDniach = seDuzePoDniach->value();
  o.wykonujMale = cbMale->isChecked();
  o.kasujMaleAutomatycznie = rbMaleAutomatycznie->isChecked();
  o.kasujMalePoDniach = seMalePoDniach->value();
  ZapiszOpcjeKopii();
}

void TeOpcjeKopiiZapasowych::WypelnijKopie() {
  // The folder being edited counts, as on closing.
  if (const auto folder = ZQt(cbFolder->currentText().trimmed()))
    OpcjeKopii().sciezkaKopii = *folder;
  // The header and list are read after the folder update above, so they reflect the folder
  // currently typed. The list is cleared first, so every call rebuilds it completely.
  lbKopieW->setText(DoQt(NaglowekKopiiDoOdtworzenia()));
  lbKopie->Wyczysc();
  for (const auto& w : KopieDoOdtworzenia()) lbKopie->Dodaj(DoQt(w));
}

void TeOpcjeKopiiZapasowych::bOdtworzClick() {
  // With no selection (-1) nothing happens.
  const int i = lbKopie->Indeks();
  if (i < 0) return;
  const auto wpis = ZQt(lbKopie->Tekst(i));
  if (!wpis) return;
  // The archive name is the text between the markers. For "..<z>abc.cab</z>..", the start is od+3
  // and the length is doZ-od-3, which gives "abc.cab". A row missing either marker is ignored.
  const auto od = wpis->find("<z>"), doZ = wpis->find("</z>");
  if (od == std::string::npos || doZ == std::string::npos) return;
  OdtworzZKopii(wpis->substr(od + 3, doZ - od - 3), cbKopiaPrzed->isChecked());
  // The list is refilled so it reflects whatever the restore changed in the backup folder.
  WypelnijKopie();
}

// Options are saved on every close, OK or otherwise, because all closing paths pass through done.
void TeOpcjeKopiiZapasowych::done(int wynik) {
  ZapiszZKontrolek();
  QDialog::done(wynik);
}

// Returns true only for OK, although the options are saved either way.
bool ShowBackupOptions(bool zakladkaOdtwarzania) {
  TeOpcjeKopiiZapasowych okno(zakladkaOdtwarzania, OknoRodzica());
  return okno.exec() == QDialog::Accepted;
}

}  // namespace drogowid
