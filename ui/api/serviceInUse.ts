// The signal service in use: the one chosen at sign-in and kept in the profile, else the build's.
import { API_BASE_URL, WS_BASE_URL } from '../config';
import { channelAddress, checkServiceAddress } from './serviceAddress';

/** The service the build names: its API root without "/api". */
export const BUILD_SERVICE_ADDRESS = API_BASE_URL.replace(/\/+$/, '').replace(/\/api$/, '');

/** Where the user's choice of service is kept in the web view's profile. */
const CHOSEN_SERVICE = 'service_address';

/** The address chosen at sign-in, checked again: an entry that no longer passes is ignored. */
function chosenService(): string | undefined {
  const check = checkServiceAddress(localStorage.getItem(CHOSEN_SERVICE) ?? '');
  return check.ok ? check.address : undefined;
}

/** Nothing keeps the build's service. */
export function storeChosenService(address: string | undefined): void {
  if (address === undefined) localStorage.removeItem(CHOSEN_SERVICE);
  else localStorage.setItem(CHOSEN_SERVICE, address);
}

/** The signal service in use: the one chosen at sign-in, else the build's. */
export const serviceAddress = (): string => chosenService() ?? BUILD_SERVICE_ADDRESS;

/** Requests go under this root; the build's own setting when nothing was chosen. */
export function apiBaseUrl(): string {
  const chosen = chosenService();
  return chosen === undefined ? API_BASE_URL : `${chosen}/api`;
}

/** The push channel's root, for the same service as `apiBaseUrl`. */
export function channelBaseUrl(): string {
  const chosen = chosenService();
  return chosen === undefined ? WS_BASE_URL : channelAddress(chosen);
}
