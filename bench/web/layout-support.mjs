// The layout bench's share of the browser tests' support.
import { phoneContext } from "../../web/test/support.mjs";
export { driver, repo, serve, started, touchWhenShown } from "../../web/test/support.mjs";

export async function openPhone() {
  const context = await phoneContext({ locale: "en-US" });
  const page = context.pages()[0] || (await context.newPage());
  return { context, page };
}
