#pragma once
// The small helpers of dialogs and views whose controls are built in code rather than read from
// a template: text between the logic's UTF-8 strings and Qt, fields named by their control id,
// and the translation of the German texts written in their code.
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <string>

namespace odolux::ui {

inline QString Q(const std::string& s) {
  return QString::fromStdString(s);
}

// What the user typed into a field, without surrounding blanks.
inline std::string S(const QString& s) {
  return s.trimmed().toStdString();
}

inline QLineEdit* LineEdit(QWidget* parent, int id) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::number(id));
  return e;
}

// An editable combo box whose typed text is never added to its list.
inline QComboBox* Combo(QWidget* parent, int id) {
  auto* c = new QComboBox(parent);
  c->setEditable(true);
  c->setInsertPolicy(QComboBox::NoInsert);
  c->setObjectName(QString::number(id));
  return c;
}

// A German text written in code, in the program's language (the text source set with
// CNewDialog::SetProgramTextSource); the text itself while none is set. Dialogs derived from
// CNewDialog use their own Tr, which prefers the dialog's text source. scripts/language-keys
// collects the literals of both, so every such text needs an entry in the language files.
QString Tr(const char* german);

}  // namespace odolux::ui
