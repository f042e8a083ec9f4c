// The search window of a small cost register (charges, fixed costs): a
// search box "BUSCA: " with "Buscar" over a read-only list of the table in
// its own dataset, read again at every change of the text. The text is only
// ever a bound value: rows whose DESCRICAO contains it, case-sensitive, in
// the order of DESCRICAO. A double click or Enter on the list closes the
// window; closing, however it happens, leaves the code of the list's current
// row (0 for an empty list) in the caller's code.
#pragma once

#include <QPushButton>
#include <vector>

#include "platform/ui/Form.h"

class ClientDataset;
class DataSource;
class DBGrid;
class Edit;

struct ColunaConsulta {
    const char* field;
    const char* title;
    const char* sample;  // the widest text the column usually holds
};

struct ConfiguracaoConsulta {
    QString table;    // "TENCARGO"
    QString caption;  // the window's title
    std::vector<ColunaConsulta> columns;
    qint64* returnedCode = nullptr;
    // Backspace on the list goes back to the search box.
    bool backspaceToSearch = false;
};

class ConsultaPorDescricao : public Form {
    Q_OBJECT
  public:
    ConsultaPorDescricao(QWidget* owner, ConfiguracaoConsulta config);

    ClientDataset* TBCONSULTA;
    DataSource* DSCONSULTA;
    Edit* txtBusca;
    QPushButton* btnBuscar;
    DBGrid* DBGrid1;

    void btnBuscarClick();
    void DBGrid1DblClick();

  protected:
    // The whole list, the focus in the search box.
    void FormShow() override;
    void FormClose() override;

  private:
    void buildWindow();
    void connectHandlers();
    QString listSql(bool filtered) const;

    ConfiguracaoConsulta config_;
};
