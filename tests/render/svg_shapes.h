// Reading a board diagram back from its SVG text: the discs, the letters and the pictures in
// it, each with the fill it is drawn with (its own, or the one of the nearest group around it).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include <cmath>
#include <vector>

namespace svgtest {

struct Shape {
    QString element;               // "circle", "ellipse", "rect", "text", "image", "polyline", ...
    QString fill;                  // e.g. "#000000"
    double x = 0, y = 0;           // circle/ellipse: centre; rect, image: top-left; text: start of baseline
    double width = 0, height = 0;  // circle/ellipse: diameters
    QString text;                  // the characters of a text element
};

struct Drawing {
    QString error;                 // empty when the whole text was read
    double width = 0, height = 0;  // the view box
    std::vector<Shape> shapes;

    std::vector<Shape> all(const QString& element) const {
        std::vector<Shape> found;
        for (const Shape& s : shapes) {
            if (s.element == element) found.push_back(s);
        }
        return found;
    }
    std::vector<Shape> discs() const {
        std::vector<Shape> found = all("circle");
        for (const Shape& s : all("ellipse")) found.push_back(s);
        return found;
    }
    std::vector<Shape> texts(const QString& characters) const {
        std::vector<Shape> found;
        for (const Shape& s : all("text")) {
            if (s.text == characters) found.push_back(s);
        }
        return found;
    }
    // The disc nearest to a point, or nullptr when there is none within `reach`.
    const Shape* discNear(double x, double y, double reach) const {
        const Shape* best = nullptr;
        double bestDistance = reach;
        for (const Shape& s : shapes) {
            if (s.element != "circle" && s.element != "ellipse") continue;
            const double d = std::hypot(s.x - x, s.y - y);
            if (d <= bestDistance) {
                bestDistance = d;
                best = &s;
            }
        }
        return best;
    }
};

inline double number(const QXmlStreamAttributes& a, const char* name) {
    return a.value(QLatin1String(name)).toDouble();
}

inline Drawing readSvg(const QByteArray& svg) {
    Drawing drawing;
    QXmlStreamReader reader(svg);
    std::vector<QString> fills{QStringLiteral("black")};  // SVG's own default
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isEndElement() && reader.name() == QLatin1String("g")) {
            fills.pop_back();
            continue;
        }
        if (!reader.isStartElement()) continue;
        const QXmlStreamAttributes a = reader.attributes();
        const QString name = reader.name().toString();
        const QString fill = a.hasAttribute("fill") ? a.value("fill").toString() : fills.back();
        if (name == "svg") {
            const QStringList box = a.value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
            if (box.size() == 4) {
                drawing.width = box[2].toDouble();
                drawing.height = box[3].toDouble();
            }
        } else if (name == "g") {
            fills.push_back(fill);
        } else if (name == "circle") {
            const double r = number(a, "r");
            drawing.shapes.push_back({name, fill, number(a, "cx"), number(a, "cy"), 2 * r, 2 * r, {}});
        } else if (name == "ellipse") {
            drawing.shapes.push_back(
                {name, fill, number(a, "cx"), number(a, "cy"), 2 * number(a, "rx"), 2 * number(a, "ry"), {}});
        } else if (name == "rect" || name == "image") {
            drawing.shapes.push_back(
                {name, fill, number(a, "x"), number(a, "y"), number(a, "width"), number(a, "height"), {}});
        } else if (name == "text") {
            Shape shape{name, fill, number(a, "x"), number(a, "y"), 0, 0, {}};
            shape.text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
            drawing.shapes.push_back(shape);
        } else if (name == "polyline" || name == "path" || name == "line") {
            drawing.shapes.push_back({name, fill, 0, 0, 0, 0, {}});
        }
    }
    if (reader.hasError()) drawing.error = reader.errorString();
    return drawing;
}

}  // namespace svgtest
