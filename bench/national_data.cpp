#include "national_data.h"

#include "data_builder/builder.h"
#include "db/code_set.h"
#include "platform/replacement_file.h"
#include "platform/settings.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <random>

namespace velumo::bench {
namespace {

constexpr int plainCodes = 16'090;
constexpr int splitCodes = 1'000; ///< Each has two further rows, 26 and TC.
constexpr int firstSplit = 14'000;
constexpr int cappedCodes = 70; ///< Each is capped alone and with TC.
constexpr int localityCount = 109;
constexpr int zipCodeCount = 42'956;

struct Locality {
    QString state;
    QString carrier;
    QString number;
};

QString padded(int number, int digits)
{
    return QString::number(number).rightJustified(digits, '0');
}

/// In steps that meet 10004; the last is 99213.
QString code(int index)
{
    constexpr int last = plainCodes + splitCodes - 1;
    return padded(index == last ? 99213 : 4 + index * 5, 5);
}

bool isSplit(int index)
{
    return index >= firstSplit && index < firstSplit + splitCodes;
}

Locality locality(int index)
{
    const QStringList& states = codeSet(CodeSetId::DME).states;
    const int state = index % static_cast<int>(states.size());
    return {states[state], padded(10112 + 100 * state, 5),
            padded(index / static_cast<int>(states.size()), 2)};
}

/// Writes the same files at every run.
class Generator {
public:
    explicit Generator(const QString& folder) : folder_(folder) {}

    void writeAll()
    {
        write("PPRRVU.csv", relativeValues());
        write("GPCI.csv", localities());
        write("LOCCO.csv", counties());
        write("ZIP5.txt", zipCodes());
        write("OPPSCAP.csv", caps());
    }

private:
    void write(const QString& name, const QStringList& lines) const
    {
        replaceFile(folder_.filePath(name), lines.join("\r\n").toLatin1());
    }

    double between(double least, double most)
    {
        return least + (most - least) * static_cast<double>(random_() % 1000) / 1000;
    }

    QString decimal(double least, double most, int places)
    {
        return QString::number(between(least, most), 'f', places);
    }

    QString description()
    {
        static const QStringList works{"Repair of", "Removal of", "Imaging of", "Sample from", "Care of"};
        static const QStringList parts{"heart valve", "knee joint", "skin lesion", "lower spine",
                                       "inner ear",   "bile duct",  "chest wall"};
        const auto choice = static_cast<qsizetype>(random_());
        return works[choice % works.size()] + ' ' + parts[choice % parts.size()];
    }

    /// As in the real file, about half of the codes have no values.
    QString relativeValueLine(const QString& code, const QString& modifier, bool priced)
    {
        const auto units = [&](double most) {
            return priced ? std::round(between(0.01, most) * 100) / 100 : 0;
        };
        const double work = units(25);
        const double nonFacility = units(30);
        const double facility = units(12);
        const double malpractice = units(4);
        return QString("%1,%2,%3,%4,,").arg(code, modifier, description(), priced ? "A" : "X") +
               QString::asprintf("%.2f,%.2f,,%.2f,,%.2f,%.2f,%.2f,", work, nonFacility, facility, malpractice,
                                 work + nonFacility + malpractice, work + facility + malpractice) +
               "0,090,0.10,0.69,0.21,2,1,2,1,0,,32.3465,09,0,99,0.00,0.00,0.00";
    }

    QStringList relativeValues()
    {
        QStringList lines{"Generated values for the benchmark", "RELEASED 01/02/2025",
                          "HCPCS" + QString(30, ',')};
        for (int i = 0; i < plainCodes + splitCodes; ++i) {
            lines += relativeValueLine(code(i), "", i % 2 == 0 || isSplit(i) || code(i) == "99213");
            if (isSplit(i))
                lines += {relativeValueLine(code(i), "26", true), relativeValueLine(code(i), "TC", true)};
        }
        return lines;
    }

    QStringList localities()
    {
        QStringList lines{"Medicare Administrative Contractor,,,,,,"};
        for (int i = 0; i < localityCount; ++i) {
            const auto [state, carrier, number] = locality(i);
            lines += QStringList{carrier,
                                 state,
                                 number,
                                 "AREA " + padded(i, 3),
                                 decimal(1, 1.1, 3),
                                 decimal(0.85, 1.4, 3),
                                 decimal(0.3, 2.5, 3)}
                         .join(',');
        }
        return lines;
    }

    static QStringList counties()
    {
        QStringList lines{"Medicare Administrative Contractor,,,,"};
        for (int i = 0; i < localityCount; ++i)
            lines += locality(i).carrier + ',' + locality(i).number + ",,,ALL COUNTIES";
        return lines;
    }

    static QStringList zipCodes()
    {
        QStringList lines;
        for (int i = 0; i < zipCodeCount; ++i) {
            const auto [state, carrier, number] = locality(i * localityCount / zipCodeCount);
            const QString start =
                state + padded(1000 + 2 * i, 5) + carrier + number + (i % 3 == 0 ? "R" : "");
            lines += start.leftJustified(75) + "20251";
        }
        return lines;
    }

    QStringList caps()
    {
        QStringList lines{"HCPCS,,,,,,"};
        for (int row = 0; row < 2 * cappedCodes; ++row) {
            for (int i = 0; i < localityCount; ++i) {
                const QString price = decimal(50, 600, 2);
                lines += QStringList{code(firstSplit + row / 2),
                                     row % 2 == 0 ? "" : "TC",
                                     "A",
                                     locality(i).carrier,
                                     locality(i).number,
                                     price,
                                     price}
                             .join(',');
            }
        }
        return lines;
    }

    QDir folder_;
    std::minstd_rand random_;
};

} // namespace

QString nationalSources()
{
    static const QTemporaryDir generated;
    static const QString folder = [] {
        if (QString given = qEnvironmentVariable("VELUMO_BENCH_DATA"); !given.isEmpty())
            return given;
        Generator(generated.path()).writeAll();
        return generated.path();
    }();
    return folder;
}

QString nationalStore()
{
    static const QTemporaryDir folder;
    static const QString path = [] {
        QString store = folder.filePath("rbrvs.mdb");
        buildStore(nationalSources(), store, settings::databasePassword.value());
        return store;
    }();
    return path;
}

} // namespace velumo::bench
