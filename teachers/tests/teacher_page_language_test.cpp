// The teacher's page in the language its request asks for: the choice of
// language, the links and forms that carry a chosen one on, and the pages,
// the live feed and the refusals in Spanish.
#include <gtest/gtest.h>

#include <string>

#include "teachers/class_pages.h"
#include "teachers/teacher_pages.h"
#include "teachers/teacher_routes.h"
#include "testing/headless_run.h"

namespace classroom {
namespace {

using course::Language;

TEST(PageLanguage, TheQueryThenTheBrowsersListInItsOrderThenTheServers) {
  // Each row pairs a request with the language chosen and whether the query named it. In the
  // third, "fr" in the query is passed over, es-MX counts as Spanish, and `named` stays false
  // because the header decided. In the sixth, neither fr-CA nor the wildcard picks a language, so
  // the server's Spanish stands.
  const struct {
    const char* query;
    const char* accept_language;
    Language server;
    PageLanguage expected;
  } cases[] = {
      {"lang=es", "", Language::english, {Language::spanish, true}},
      {"student=w1&lang=en", "es", Language::spanish, {Language::english, true}},
      {"lang=fr", "es-MX", Language::english, {Language::spanish, false}},  // a language the course lacks
      {"", "es-MX,es;q=0.9,en;q=0.5", Language::english, {Language::spanish, false}},
      {"", "fr, en;q=0.8", Language::spanish, {Language::english, false}},
      {"", "fr-CA, *;q=0.5", Language::spanish, {Language::spanish, false}},
      {"", "es;q=0, en;q=0.5", Language::english, {Language::english, false}},  // q=0: not Spanish
      {"", "es ; q=0.000 , en", Language::spanish, {Language::english, false}},
      {"", "en;level=1;q=0.0,es;q=0.1", Language::english, {Language::spanish, false}},
      {"", "es;q=0.5", Language::english, {Language::spanish, false}},
      {"", "", Language::spanish, {Language::spanish, false}},
      {"lang=", ",,;q=", Language::english, {Language::english, false}},
  };
  for (const auto& c : cases) {
    const PageLanguage got = page_language(c.query, c.accept_language, c.server);
    // Both fields are checked because they do different work: `language` sets the words on the
    // page, `named` decides whether its links repeat the choice.
    EXPECT_EQ(got.language, c.expected.language) << c.query << " | " << c.accept_language;
    EXPECT_EQ(got.named, c.expected.named) << c.query << " | " << c.accept_language;
  }
  // The parameter follows "?" on a bare path and "&" where the target has a query already.
  EXPECT_EQ(page_link("/teacher", {Language::spanish, true}), "/teacher?lang=es");
  EXPECT_EQ(page_link("/watch?student=w1", {Language::english, true}), "/watch?student=w1&lang=en");
  EXPECT_EQ(page_link("/teacher", {Language::spanish, false}), "/teacher") << "the browser asks again itself";
}

Request request_of(http::verb method, const std::string& target, const std::string& accept_language = "",
                   const std::string& body = "") {
  // 11 is Beast's number for HTTP/1.1. An empty accept_language leaves the header out altogether,
  // as from a browser that sends none.
  Request request{method, target, 11};
  request.set(http::field::host, "x");
  if (!accept_language.empty()) request.set(http::field::accept_language, accept_language);
  request.body() = body;
  // Must come after the body is set, because it works out the Content-Length from it.
  request.prepare_payload();
  return request;
}

// The page on, the teacher signed in with the form token "t0k" when `signed_in`.
TeacherRouteInputs page_inputs(bool signed_in) {
  TeacherRouteInputs inputs;
  inputs.page_on = true;
  inputs.signed_in = signed_in;
  // Posted forms must repeat this token. Signed out, it is empty.
  inputs.teacher.form_token = signed_in ? "t0k" : "";
  return inputs;
}

TEST(TeacherRoutes, TheSignInPageInTheLanguageAskedAndEnglishAsBefore) {
  const TeacherRouteInputs inputs = page_inputs(false);
  const auto page = [&](const std::string& target, const std::string& accept_language) {
    return teacher_response(request_of(http::verb::get, target, accept_language), inputs).body();
  };
  // The page built with no language given is the yardstick: a request that ends up in English must
  // get exactly these bytes, whether it sent no header or one that lists French first.
  const std::string english = teacher_sign_in_page(false);
  EXPECT_EQ(page("/teacher", ""), english);
  EXPECT_EQ(page("/teacher", "fr, en;q=0.8"), english);
  EXPECT_TRUE(english.starts_with("<!DOCTYPE html>\n<html lang=\"en\">"));

  // The query says Spanish and the header English; the query wins. Being named, the choice also
  // goes into the form's action, so the answer to the sign-in stays in Spanish.
  const std::string by_link = page("/teacher?lang=es", "en");
  EXPECT_NE(by_link.find("<html lang=\"es\">"), std::string::npos);
  EXPECT_NE(by_link.find("<title>Álgebra 1 - página del docente</title>"), std::string::npos) << by_link;
  EXPECT_NE(by_link.find("<label>Contraseña <input type=\"password\""), std::string::npos);
  EXPECT_NE(by_link.find("action=\"/teacher/sign-in?lang=es\""), std::string::npos) << "the choice goes on";
  // The search is case-sensitive: the input's type="password" doesn't match, while an English
  // label left behind would.
  EXPECT_EQ(by_link.find("Password"), std::string::npos);

  const std::string by_browser = page("/teacher", "es-MX,es;q=0.9,en;q=0.5");
  EXPECT_NE(by_browser.find("<button type=\"submit\">Iniciar sesión</button>"), std::string::npos) << by_browser;
  // The closing quote right after the path is the point: a language taken from the header isn't
  // added to the form, as the browser sends its header again with the next request.
  EXPECT_NE(by_browser.find("action=\"/teacher/sign-in\""), std::string::npos);

  TeacherRouteInputs spanish_server = inputs;
  spanish_server.language = Language::spanish;
  EXPECT_NE(teacher_response(request_of(http::verb::get, "/teacher"), spanish_server).body().find("Contraseña"),
            std::string::npos);
  // The verdict is passed in ready-made, so these requests need no password in their bodies.
  const Response refused = sign_in_response(request_of(http::verb::post, "/teacher/sign-in?lang=es"),
                                            SignInVerdict::wrong, "", inputs);
  EXPECT_NE(refused.body().find("Esa no es la contraseña del docente."), std::string::npos) << refused.body();
  const Response right = sign_in_response(request_of(http::verb::post, "/teacher/sign-in?lang=es"),
                                          SignInVerdict::right, "c=1", inputs);
  // The right password leads to a redirect, and the chosen language has to be in its target or it
  // would be lost there.
  EXPECT_EQ(right[http::field::location], "/teacher?lang=es");
}

TEST(TeacherRoutes, TheClassFormsConfirmationsAndRefusalsInSpanish) {
  const TeacherRouteInputs inputs = page_inputs(true);
  // Each post carries the header "es", so the first one gets Spanish without a lang parameter. The
  // later ones name it too, and their links and actions must then carry it.
  const auto post = [&](const std::string& target, const std::string& body) {
    return teacher_response(request_of(http::verb::post, target, "es", body), inputs);
  };
  // The token "other" isn't the session's "t0k", so the form is refused with 403 in plain text. In
  // the body, %2C is a comma and + a space: the student is "Lee, Ann".
  const Response foreign = post("/teacher/class/remove", "token=other&student=Lee%2C+Ann");
  EXPECT_EQ(foreign.result(), http::status::forbidden);
  EXPECT_EQ(foreign.body(),
            "Este formulario no viene de tu página de docente (o viene de una sesión anterior): abre /teacher/class "
            "de nuevo.\n");

  // Lesson 9 is outside 1 to 4, so the answer is 400 with the fault as a list item and a link back
  // that keeps the language.
  const Response bad_lesson = post("/teacher/class/reset?lang=es", "token=t0k&student=Lee%2C+Ann&unit=2&lesson=9");
  EXPECT_EQ(bad_lesson.result(), http::status::bad_request);
  EXPECT_NE(bad_lesson.body().find("<li class=\"fault\">la lección es 1 a 4, test o all</li>"), std::string::npos)
      << bad_lesson.body();
  EXPECT_NE(bad_lesson.body().find("<a href=\"/teacher/class?lang=es\">Volver a la clase</a>"), std::string::npos);

  // A valid reset is first answered with a question. The Yes button posts to the same address
  // again, so this first request alone doesn't clear the work.
  const Response asked = post("/teacher/class/reset?lang=es", "token=t0k&student=Lee%2C+Ann&unit=2&lesson=3");
  EXPECT_EQ(asked.result(), http::status::ok);
  EXPECT_NE(asked.body().find("<p>¿Borrar el trabajo de Lee, Ann en la unidad 2, lección 3?</p>"), std::string::npos)
      << asked.body();
  EXPECT_NE(asked.body().find("action=\"/teacher/class/reset?lang=es\""), std::string::npos);
  EXPECT_NE(asked.body().find("<button type=\"submit\">Sí</button>"), std::string::npos);

  // No students are filled in, which brings out the sentence for an empty class. The forms to
  // rename, reset and import are on the page all the same.
  ClassPageParts parts;
  parts.title = "7B";
  parts.form_token = "t0k";
  parts.language = {Language::spanish, true};
  const std::string page = class_page(parts);
  EXPECT_NE(page.find("<html lang=\"es\">"), std::string::npos);
  EXPECT_NE(page.find("<legend>Renombrar a un estudiante</legend>"), std::string::npos) << page;
  EXPECT_NE(page.find("<option value=\"2\">lección 2</option>"), std::string::npos);
  EXPECT_NE(page.find("action=\"/teacher/sign-out?lang=es\""), std::string::npos);
  EXPECT_NE(page.find("action=\"/teacher/class/import?lang=es\" enctype=\"multipart/form-data\""), std::string::npos);
  EXPECT_NE(page.find("<p>Todavía no hay nadie en la clase.</p>"), std::string::npos);
}

TEST(TeacherRoutes, TheStudentsCommandsRefusalOfAListInSpanish) {
  course::testing::ScopedTempDir dir;
  TeacherRouteInputs inputs = page_inputs(true);
  inputs.data_dir = dir.path.string();
  const Response refused = teacher_response(
      request_of(http::verb::post, "/teacher/class/import?lang=es", "", "token=t0k&list=Lee%2CAnn%0ALEE%2Cann%0A"),
      inputs);
  EXPECT_EQ(refused.result(), http::status::conflict);
  EXPECT_NE(refused.body().find("<li class=\"fault\">línea 2: Lee, Ann ya está en la clase (o aparece dos veces en el "
                                "archivo)</li>"),
            std::string::npos)
      << refused.body();
  EXPECT_NE(refused.body().find("<li class=\"fault\">no se añadió a nadie</li>"), std::string::npos);
}

TEST(TeacherPages, TheLiveTableAndItsFeedInSpanish) {
  StudentStatus ann;
  ann.first_name = "Ann";
  ann.last_name = "Lee";
  ann.program = "VESKO1";
  ann.watch_id = "w1";
  const PageLanguage spanish{Language::spanish, true};
  // The live table is put into a finished report page. Ann has only a name, a program and a watch
  // id, so the lesson and score cells stay empty. The "&" in her watch link is written as &amp;
  // because it stands inside an HTML attribute.
  const std::string page =
      teacher_report_page({ann}, HelpRule{}, "<html><head></head><body>R</body></html>", "", "t0k", spanish);
  EXPECT_NE(page.find("<td>Lee</td><td>Ann</td><td>el menú del volumen 1</td><td></td><td></td><td>conexión "
                      "perdida</td><td><a href=\"/watch?student=w1&amp;lang=es\" target=\"_blank\">Ver</a>"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("<a href=\"/teacher/worksheet?lang=es\">Hacer una hoja de ejercicios</a>"), std::string::npos);
  EXPECT_NE(page.find("<span id=\"running\">1 curso en marcha.</span>"), std::string::npos);
  // The script's own words come with the page.
  EXPECT_NE(page.find("<div id=\"signed-in\" data-nobody=\"Nadie tiene la sesión abierta.\" data-watch=\"Ver\">"),
            std::string::npos);
  // Without a token and a language the page carries no data- attributes, so the translated words
  // for the script appear only where they are asked for.
  EXPECT_EQ(teacher_report_page({ann}, HelpRule{}, "<body></body>").find("data-"), std::string::npos);

  // With 4 tried and none right the score cell reads "0 de 4". Three wrong in a row is enough
  // under the default HelpRule to give a reason in the help cell and set "help" to true.
  ann.mode = 3;
  ann.tried = 4;
  ann.wrong_in_a_row = 3;
  // The second, empty status counts as a running course, hence "2 cursos", but gets no row because
  // nobody is signed in there. The feed sends the headings and the count in Spanish too, and the
  // comparison is exact, so the order of the keys matters.
  EXPECT_EQ(teacher_live_json({ann, StudentStatus{}}, HelpRule{}, Language::spanish),
            "{\"running\":\"2 cursos en marcha.\",\"headings\":[\"Apellido\",\"Nombre\",\"Trabajando en\","
            "\"Correctos\",\"Quizá necesite ayuda\",\"Página\",\"Pantalla\"],\"rows\":[{\"cells\":[\"Lee\",\"Ann\","
            "\"el menú del volumen 1\",\"0 de 4\",\"incorrectos seguidos: 3\",\"conexión perdida\"],\"help\":true,"
            "\"watch\":\"w1\"}]}");
}

}  // namespace
}  // namespace classroom
